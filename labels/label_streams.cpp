/*
 * Sends each language to its label builder. kNone, and any value outside the enum, falls through
 * to an empty list of lines.
 */
#include "labels/label_streams.h"

LabelLines LabelStream(LabelLanguage language, const LabelRequest& request) {
  switch (language) {
    case LabelLanguage::kGodexDt2: return GodexDt2Label(request);
    case LabelLanguage::kPpla: return PplaLabel(request);
    case LabelLanguage::kPplb: return PplbLabel(request);
    case LabelLanguage::kEplLp2844: return EplLp2844Label(request);
    case LabelLanguage::kZpl: return ZplLabel(request);
    case LabelLanguage::kNone: break;
  }
  return {};
}
