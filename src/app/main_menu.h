#pragma once
// Makes the "MainMenu" menu resource known.
void RegisterMainMenu();
