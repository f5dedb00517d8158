/*
 * Looks up the fixed character table by index or by name, and does the wrap-around and tolerance
 * arithmetic. Both index lookups pass through ValidIndex first, which logs the failed call, so a
 * bad index does not reach the arrays.
 */
#include "core/KEZUtility.h"

#include <cmath>

#include "platform/device/Log.h"

namespace fb {
namespace {

// Folds only A to Z, so other bytes must match exactly, whatever the locale.
char LowerAscii(char _c) {
    return (_c >= 'A' && _c <= 'Z') ? static_cast<char>(_c - 'A' + 'a') : _c;
}

bool EqualsIgnoringCase(std::string_view _a, std::string_view _b) {
    if (_a.size() != _b.size())
        return false;
    for (size_t i = 0; i < _a.size(); ++i) {
        if (LowerAscii(_a[i]) != LowerAscii(_b[i]))
            return false;
    }
    return true;
}

bool ValidIndex(int _pgIndex, const char* _what) {
    if (_pgIndex >= 0 && _pgIndex < KEZUtility::pgCount)
        return true;
    Log::Error("KEZ_UTIL.{}: no character of index {}", _what, _pgIndex);
    return false;
}

}  // namespace

std::string KEZUtility::GetPgNameByIndex(int pgIndex) {
    if (!ValidIndex(pgIndex, "GetPgNameByIndex"))
        return std::string();
    return std::string(pgNames[pgIndex]);
}

std::string KEZUtility::GetPgStartingNode(int pgIndex) {
    if (!ValidIndex(pgIndex, "GetPgStartingNode"))
        return std::string();
    return std::string(pgStartingNode[pgIndex]);
}

int KEZUtility::GetPgIndexByName(std::string_view pgName) {
    int found = -1;
    for (int i = 0; i < pgCount; ++i) {
        if (EqualsIgnoringCase(pgNames[i], pgName))
            found = i;
    }
    if (found < 0)
        Log::Error("KEZ_UTIL.GetPgIndexByName errore ricerca indice");
    return found;
}

// For -1 and 4, floor(-0.25) is -1, so the result is -1 + 4 = 3. A mod of 0 gives NaN.
float KEZUtility::MathMod(float number, float mod) {
    return number - std::floor(number / mod) * mod;
}

// The limit itself counts as close; a NaN on either side does not.
bool KEZUtility::CloseEnoughForMe(float value1, float value2, float acceptableDifference) {
    return std::fabs(value1 - value2) <= acceptableDifference;
}

}  // namespace fb
