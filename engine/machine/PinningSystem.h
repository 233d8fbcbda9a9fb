// The one system call that pins the calling thread to one processor: one file per system.
#pragma once

// False when the system refuses.
bool PinToProcessor(int processor);
