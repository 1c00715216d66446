#pragma once
// The receive filter: bells and NULs made harmless, remote queries answered.

// Filters the n characters of chunk in place, in order: a BEL beeps and
// becomes a blank; a NUL becomes a blank when FilterNull is on; with
// UserLevel 1, a tilde is answered by the character after it (which is the
// NUL at chunk[n] for a tilde at the end). The tilde and its letter stay.
void FilterChunk(char* chunk, int n);
