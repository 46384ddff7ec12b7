#pragma once

// The names under which one copy per user desktop runs and a second start wakes it, in plain characters:
// the entry reads them before any Qt library is loaded. Every copy uses the same two, so an older copy of
// the program is found as well.
constexpr char InstanceGuardId[] = "{DC4E053A-4586-4744-9ECB-0DE4E70D4CF5}";
constexpr char WakeMessageId[] = "{32B9CE6D-7F9F-47B1-B2D5-100D6CB7FF84}";
// A second start waits this long for the guard before it takes the copy that holds it as running.
constexpr int InstanceGuardWaitMs = 10;
// A second start that finds a holder taking no wakes (one just starting or ending) tries the guard again for
// this long before it gives up.
constexpr int InstanceGuardRetryMs = 5000;
