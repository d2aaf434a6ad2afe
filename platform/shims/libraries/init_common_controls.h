// InitCommonControls: on the platform it makes sure the common-controls library is loaded before
// a program creates its windows.  Here it registers the common-controls window classes built in
// platform/shims (the tooltip); the others exist from the start (platform/ui/common_controls/common_controls.h
// says which version the platform answers).
#pragma once

void InitCommonControls();
