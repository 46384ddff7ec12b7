#pragma once
// The program's version, written to [Update] Ver at every start and shown by the about dialog.
inline constexpr const char* ProgramVersion = "V1.0.0.0";
