#pragma once
// The program's upload on the air: Corvel/3.1 with COM1 on tnc-sim in front
// of station A, the message connected and uploaded from the compose window
// to the BBS on station B. Seconds from pressing Upload until the BBS has
// stored the message; negative when it never did.
#include "support/direwolf_pair.h"

#include <string>

double ProgramUpload(const DirewolfPair& pair, const std::string& message,
                     const std::string& configRoot);
