#pragma once
// The save inspector: `reefshot prefs [--prefs PATH] dump | set-array KEY TYPE V... | get-array KEY TYPE`.

/// Runs the inspector; argv[0] is "prefs". Returns the process exit status.
int runPrefsCommand(int argc, char** argv);
