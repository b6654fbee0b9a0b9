/*
 * Splits MsgBox's flag word into its parts and maps answers to and from their names. AnswersOf
 * lists a button set's answers in button order. DefaultAnswer indexes that list by the
 * default-button bits, and AnswerFits searches it. kAnswerNames is indexed by answer number, for
 * both directions of naming.
 */
#include "platform/forms/dialog_host.h"

#include <array>
#include <vector>

#include "platform/forms/dialog_constants.h"
#include "platform/forms/text_utf8.h"

namespace forms {
namespace {

// An unknown button set, 6 or 7 included, falls back to OK alone, as vbOKOnly does.
std::vector<int> AnswersOf(int buttons) {
    switch (ButtonSet(buttons)) {
        case vbOKCancel: return {vbOK, vbCancel};
        case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
        case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
        case vbYesNo: return {vbYes, vbNo};
        case vbRetryCancel: return {vbRetry, vbCancel};
        default: return {vbOK};
    }
}

constexpr std::array<std::string_view, 8> kAnswerNames = {
    "", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};

}  // namespace

int ButtonSet(int buttons) { return buttons & 0x7; }
int IconOf(int buttons) { return buttons & 0x70; }

int DefaultAnswer(int buttons) {
    const std::vector<int> answers = AnswersOf(buttons);
    // Bits 8 and 9 give the button's position: vbDefaultButton3 (512) gives 2, which vbYesNo
    // lacks, so the answer falls back to vbYes.
    const auto position = static_cast<std::size_t>((buttons & 0x300) >> 8);
    return position < answers.size() ? answers[position] : answers.front();
}

bool AnswerFits(int buttons, int answer) {
    for (int fits : AnswersOf(buttons)) {
        if (fits == answer) return true;
    }
    return false;
}

std::string AnswerName(int answer) {
    // Only 1 to 7 have names; 0, negatives and 8 upward come out as their digits.
    if (answer >= 1 && answer < static_cast<int>(kAnswerNames.size())) {
        return std::string(kAnswerNames[static_cast<std::size_t>(answer)]);
    }
    return std::to_string(answer);
}

std::optional<int> AnswerByName(std::string_view name) {
    // Starting at 1 means 0 is never returned.
    for (std::size_t i = 1; i < kAnswerNames.size(); ++i) {
        if (EqualsIgnoringCase(name, kAnswerNames[i])) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace forms
