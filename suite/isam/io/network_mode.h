// Whether the engine was started in network mode (IsamInit with mode 2, isam_engine.h; mode 0 is the
// single-station mode).  The engine's state holds the mode (engine_state.h); the files' write paths
// below the engine ask for it here.
#pragma once

bool IsamNetworkMode();
