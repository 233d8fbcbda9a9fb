// A program built like the shipped ones but without the stand-ins of compat/: what the C++
// runtime alone imports. A function-local static with a constructor is enough to bring in
// the thread runtime (its guard), and with it GetTickCount64.
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    static const std::string name(argc > 0 ? argv[0] : "");
    std::puts(name.c_str());
    return 0;
}
