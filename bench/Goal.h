#pragma once
// A ratio against its baseline, printed beside its goal: "1.07× (goal ≤ 1.15×)", so that
// whoever runs a benchmark sees whether it holds.

#include <cstdio>
#include <string>

inline std::string RatioWithGoal(double ratio, double goal)
{
    char text[80];
    std::snprintf(text, sizeof text, "%.2f\u00D7 (goal \u2264 %g\u00D7%s)", ratio, goal, ratio <= goal ? "" : ", missed");
    return text;
}
