// The samples that bootstrap_reference.py computes its tables from, shared by the tests.
#pragma once

#include <map>
#include <string>
#include <vector>

// Hands out named samples by reference from one shared map. Pasted expectations depend on these
// exact values, so changing a number here invalidates the tables; looking up an unknown name with
// at() throws.
inline const std::map<std::string, std::vector<double>>& ReferenceSamples()
{
    // Built on the first call and kept until the program ends, so returned references stay valid.
    static const std::map<std::string, std::vector<double>> samples = {
        {"slow", {981.5, 1003.25, 990.0, 1012.75, 995.5, 1001.0, 987.25, 1020.5, 999.0, 993.75, 1008.0}},
        {"fast", {1104.0, 1090.5, 1121.25, 1099.75, 1110.0, 1087.5, 1115.5, 1102.25, 1096.0, 1108.75,
                  1093.0, 1112.5}},
        {"tied", {1000.0, 1000.0, 1000.0, 1000.0, 1005.0}},
        {"wide", {700.0, 1300.0, 950.0, 1050.0, 1000.0, 820.0, 1180.0, 990.0}},
        {"one", {42.0}},
        {"two", {3.0, 1.0}},
        {"ten", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    return samples;
}
