// The registry of colour adjustments, filters and pixel effects: each
// operation's name, its parameters (what a dialog builds its sliders, radio
// items and check box from, and what the command line accepts), how to run
// it and the text shown when it declines. lumenta-tool filter and the
// adjustment dialogs both work from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "imaging/raster.h"

namespace adjust {

enum class OperationKind { Adjustment, Filter, Effect };

// A whole number within [min, max] (a slider), one of a list of words (radio
// items; the value is the word's index) or an on/off switch (a check box;
// on the command line the parameter's name switches it on).
enum class ParameterKind { Number, Choice, Switch };

struct Parameter {
  const char* name;  // "amount", "direction" ...
  ParameterKind kind = ParameterKind::Number;
  int min = 0, max = 0;  // Choice: 0 .. words - 1; Switch: 0 .. 1
  int defaultValue = 0;  // the dialog's value on opening
  int step = 1;          // smallest change of the value
  int sliderMax = 0;     // a dialog slider's upper end when below max; else 0
  std::vector<const char*> words = {};  // Choice: the words in value order
  // May be left out on the command line: it then takes the value of
  // parameter `sameAs` (when >= 0), else defaultValue.
  bool optional = false;
  int sameAs = -1;
};

// What an operation may need besides its parameters.
struct OperationContext {
  uint32_t background = 0xFFFFFF;  // colour word filling behind fragments
};

struct Operation {
  const char* name;   // "brightness", "blur" ... as the command line spells it
  const char* title;  // "Brightness", "Blur" ...
  OperationKind kind;
  std::vector<Parameter> parameters;
  // Runs on source s into destination d, which starts as a copy of s; v
  // holds one value per parameter, each within its range. False when the
  // operation declines (refusal says why).
  std::function<bool(imaging::Raster* d, const imaging::Raster* s, const std::vector<int>& v,
                     const OperationContext& context)>
      run;
  const char* refusal = nullptr;  // null: "<name> failed"

  // refusal, or "<name> failed".
  std::string RefusalText() const;
  // Every parameter's defaultValue.
  std::vector<int> Defaults() const;
};

// Every operation, adjustments first, then filters, then effects.
const std::vector<Operation>& Operations();
// By name; null when there is none.
const Operation* FindOperation(const std::string& name);

// The values a parameter allows, as --list and the refusals show them:
// "-100..100", "min|max|median" or "gale".
std::string AllowedValues(const Parameter& p);
// One line for --list: "blur amount=0..256 (128)".
std::string Describe(const Operation& op);

// text as a whole number within [lo, hi], as a Number parameter takes it.
bool ParseWholeNumber(const std::string& text, long lo, long hi, int* out);

// "NAME[:A,B,...]" to the operation and a value for each of its parameters
// (left-out optional ones filled in); empty on success, else the refusal,
// which for a value out of range names the range.
std::string ParseRequest(const std::string& request, const Operation** op, std::vector<int>* values);

}  // namespace adjust
