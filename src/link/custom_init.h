#pragma once
// Custom TNC initialization: the commands in "custom.ini" (current folder
// first, then the configuration folder) go to the TNC byte for byte, with its
// echo off and its BBS messages on for the time of the transfer.
void DoCustomInitialization();
