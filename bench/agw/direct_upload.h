#pragma once
// The baseline: the same text handed to the engine by a bare AGW client all
// at once, in frames of the same size, so the engine sends as fast as its
// window lets it. Seconds from the first frame handed over until the BBS has
// stored the message; negative when it never did.
#include "support/direwolf_pair.h"

#include <string>

double DirectUpload(const DirewolfPair& pair, const std::string& wire, int frameData);
