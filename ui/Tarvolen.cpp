// The one application object; the layer's WinMain runs it.
#include "ui/BenchApp.h"

CBenchApp theApp;
