// The command lines of one label in each of the five languages, in the order
// they are written, each without its CR LF (WriteLabelLine adds it).
#pragma once

#include <string>
#include <vector>

#include "labels/label_request.h"

using LabelLines = std::vector<std::string>;

LabelLines GodexDt2Label(const LabelRequest& request);
LabelLines PplaLabel(const LabelRequest& request);
LabelLines PplbLabel(const LabelRequest& request);
LabelLines EplLp2844Label(const LabelRequest& request);
LabelLines ZplLabel(const LabelRequest& request);

// The stream of the language and kind; none for a language out of 1 to 5.
LabelLines LabelStream(LabelLanguage language, const LabelRequest& request);
