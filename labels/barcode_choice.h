// The one rule every label language uses to pick its barcode line from the
// product number: three length tests on the id text, each on its own, then a
// chain of value tests on the id value in which the first that holds wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "labels/label_request.h"

// A band of product numbers up to `up_to` (inclusive); each band begins one
// above the end of the band before it, the first at 100.
struct ValueBand {
  double up_to;
  std::string prefix;
};

// One language's barcode table for one label layout: the text that stands
// before the data of each case.
struct BarcodeTable {
  std::string length12;
  std::string length14;
  std::string length13;
  std::string below100;          // data "00" and the id text
  std::vector<ValueBand> bands;  // in ascending order
  std::string last;              // open above, with an id text shorter than 12
};

// One barcode line before the language encloses its data.
struct BarcodeLine {
  std::string prefix;
  std::string data;
};

// The lines the tests give, in the order they are written: one for every
// product number of 1 to 14 digits, none for a longer one.
std::vector<BarcodeLine> ChooseBarcodeLines(const BarcodeTable& table, const LabelRequest& request);

// The check digit a UPC-A (12 digits) or EAN-13 (13 digits) code of
// `id_text` must end in, when the code's last digit is another: the printer
// prints the check digit it works out itself, so the label would scan as
// another number. None for any other length, or a code that is right.
std::optional<char> ExpectedCheckDigit(std::string_view id_text);

// Appends the chosen lines, each as the language writes a prefix and its data.
using BarcodeLineShape = std::string (*)(std::string_view prefix, std::string_view data);
void AddBarcodeLines(std::vector<std::string>& lines, const BarcodeTable& table, const LabelRequest& request,
                     BarcodeLineShape shape);
// The data right after the prefix (Godex EZPL, PPLA).
std::string PlainBarcodeLine(std::string_view prefix, std::string_view data);
