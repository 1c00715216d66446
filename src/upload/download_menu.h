#pragma once
// Makes the compose window's "DownLoadMenu" menu resource known.
void RegisterDownLoadMenu();
