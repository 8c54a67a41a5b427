/*
 * Holds a table of every operation and turns a text request into one table entry plus a vector of
 * values. Operations() builds the table once through Build(), and FindOperation, ParseRequest and
 * the listing text all read that same table. ParseRequest looks up the name, checks the argument
 * count and has ParseValue convert each argument. The resulting vector has one value per parameter
 * in declaration order, which is why the run lambdas index v by position: reordering an
 * operation's parameters means changing its lambda too.
 */
#include "adjust/operation_registry.h"

#include <cstdlib>

#include "adjust/blur_sharpen.h"
#include "adjust/cells.h"
#include "adjust/colour_adjust.h"
#include "adjust/rank.h"
#include "adjust/relief.h"
#include "adjust/strokes.h"
#include "adjust/texture.h"
#include "adjust/tone.h"

namespace adjust {

namespace {

using imaging::Raster;
using Values = std::vector<int>;
using K = OperationKind;

Parameter Number(const char* name, int min, int max, int defaultValue) {
  Parameter p{name};
  p.min = min, p.max = max, p.defaultValue = defaultValue;
  return p;
}
Parameter Choice(const char* name, std::vector<const char*> words, int defaultValue = 0) {
  Parameter p{name, ParameterKind::Choice};
  // The upper bound is taken from the list before the list is moved into p; after the move its
  // size could no longer be relied on. Three words give the range 0..2.
  p.max = int(words.size()) - 1, p.defaultValue = defaultValue, p.words = std::move(words);
  return p;
}
// A cell or block side: the dialog's slider reaches 40, the command line more.
Parameter Side(const char* name) {
  Parameter p = Number(name, 1, 32767, 5);
  p.sliderMax = 40;
  return p;
}
// Build copies these shared constants, so they must be initialised before the first call of
// Operations(); another file's static initialiser must not call it.
const Parameter kAmount100 = Number("amount", -100, 100, 0);
const Parameter kDirection = Number("direction", 0, 7, 0);

std::vector<Operation> Build() {
  Parameter mosaicHeight = Side("height");
  // Index 0 is the width in mosaic's own parameter list. A sameAs index must point to an earlier
  // parameter, because ParseRequest copies a value it has already stored.
  mosaicHeight.optional = true, mosaicHeight.sameAs = 0;
  Parameter gale{"gale", ParameterKind::Switch, 0, 1};
  gale.optional = true;
  const std::vector<Parameter> strokes = {Number("length", 2, 20, 3), Number("jitter", 10, 200, 100)};
  return {
      {"brightness", "Brightness", K::Adjustment, {kAmount100},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return AdjustBrightness(s, d, v[0]); }},
      {"contrast", "Contrast", K::Adjustment, {kAmount100},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return AdjustContrast(s, d, v[0]); },
       "contrast cannot be changed: a channel is flat, the range would invert, or only 0/255 values"},
      {"brightness-contrast", "Brightness and contrast", K::Adjustment,
       {Number("brightness", -100, 100, 0), Number("contrast", -100, 100, 0)},
       [](Raster* d, const Raster* s, const Values& v, auto&) {
         // The Adjust functions take the source first and the destination second, while the
         // filters and effects below take the destination first. Both are raster pointers, so keep
         // the order in mind when adding an entry.
         return AdjustBrightnessContrast(s, d, v[0], v[1]);
       }},
      {"rgb", "RGB balance", K::Adjustment,
       {Number("red", -100, 100, 0), Number("green", -100, 100, 0), Number("blue", -100, 100, 0)},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return AdjustRgb(s, d, v[0], v[1], v[2]); }},
      {"hls", "Hue, lightness and saturation", K::Adjustment,
       {Number("hue", -180, 180, 0), Number("lightness", -1000, 1000, 0),
        Number("saturation", -1000, 1000, 0)},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return AdjustHls(s, d, v[0], v[1], v[2]); }},
      {"blur", "Blur", K::Filter, {Number("amount", 0, 256, 128)},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return BlurFilter(d, s, v[0]); }},
      {"sharpen", "Sharpen", K::Filter, {Number("amount", 0, 256, 128)},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return SharpenFilter(d, s, v[0]); }},
      {"unsharp", "Unsharp mask", K::Filter, {Number("amount", 0, 100, 70)},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return UnsharpMaskFilter(d, s, v[0]); }},
      {"emboss", "Emboss", K::Filter, {kDirection},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return EmbossFilter(d, s, v[0]); }},
      {"color-emboss", "Colour emboss", K::Filter, {kDirection},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return ColorEmbossFilter(d, s, v[0]); }},
      {"outline", "Outline", K::Filter, {},
       [](Raster* d, const Raster* s, const Values&, auto&) { return OutlineFilter(d, s); }},
      {"laplacian", "Laplacian relief", K::Filter, {},
       [](Raster* d, const Raster* s, const Values&, auto&) { return LaplacianReliefFilter(d, s); }},
      {"rank", "Non-linear", K::Filter, {Choice("mode", {"min", "max", "median"})},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return RankFilter(d, s, v[0]); }},
      {"denoise", "Denoise", K::Filter, {Choice("specks", {"black", "white"})},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return DenoiseFilter(d, s, v[0]); }},
      {"mosaic", "Mosaic", K::Effect, {Side("width"), mosaicHeight},
       [](Raster* d, const Raster* s, const Values& v, auto&) { return MosaicFilter(d, s, v[0], v[1]); }},
      {"fragments", "Fragments", K::Effect, {Side("size")},
       [](Raster* d, const Raster* s, const Values& v, const OperationContext& c) {
         // The fill colour comes from the caller's context and not from v, so it can't be given in
         // a request.
         return FragmentsFilter(d, s, v[0], c.background);
       }},
      {"wind", "Wind", K::Effect,
       {Number("strength", 1, 40, 20), Choice("direction", {"right", "left"}, kWindLeft), gale},
       [](Raster* d, const Raster* s, const Values& v, auto&) {
         // Strength is turned round because WindFilter expects the upper bound of the random fade
         // per pixel, where a smaller number makes longer streaks. Strength 1 passes 39; strength
         // 40 passes 0, which WindFilter raises to a fade of 1.
         return WindFilter(d, s, 40 - v[0], v[1], v[2] != 0);
       }},
      {"sketch", "Sketch", K::Effect, strokes,
       [](Raster* d, const Raster* s, const Values& v, auto&) { return SketchFilter(d, s, v[0], v[1]); }},
      {"crosshatch", "Cross-hatch", K::Effect, strokes,
       [](Raster* d, const Raster* s, const Values& v, auto&) { return CrossHatchFilter(d, s, v[0], v[1]); }},
      {"canvas", "Canvas texture", K::Effect, {},
       [](Raster* d, const Raster*, const Values&, auto&) { return CanvasTextureFilter(d); },
       "the canvas texture paper/canvas.brh is missing or unreadable"},
      {"grayscale", "Grayscale", K::Effect, {},
       [](Raster* d, const Raster* s, const Values&, auto&) { return GrayscaleFilter(d, s); }},
      {"invert", "Invert", K::Effect, {},
       [](Raster* d, const Raster* s, const Values&, auto&) { return InvertFilter(d, s); }},
  };
}

// The value of one argument, or a refusal naming what is allowed.
std::string ParseValue(const Operation& op, const Parameter& p, const std::string& arg, int* v) {
  // The text is put together up front because each refusal below starts with it. An empty return
  // means success, and *v is written only then.
  const std::string what = "argument '" + arg + "' of " + op.name + " (" + p.name + ")";
  switch (p.kind) {
    case ParameterKind::Number:
      if (ParseWholeNumber(arg, p.min, p.max, v)) return {};
      return what + " must be a whole number in " + AllowedValues(p);
    case ParameterKind::Choice:
      // The comparison is exact and case-sensitive, and the value is the word's position: "median"
      // in min|max|median gives 2.
      for (size_t w = 0; w < p.words.size(); ++w)
        if (arg == p.words[w]) return (*v = int(w)), std::string();
      return what + " must be one of " + AllowedValues(p);
    case ParameterKind::Switch:
      // Only the parameter's own name is accepted, so "1" or "on" is refused. Leaving the argument
      // out is what keeps the switch at its default.
      if (arg == p.name) return (*v = 1), std::string();
      return what + " must be '" + p.name + "' or left out";
  }
  return what + " is not allowed";
}

// Empty pieces are kept: "3,,5" gives three arguments, and an empty text gives one empty argument,
// not none.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> args;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    // When no comma is left, comma is npos and the length is huge; substr cuts it at the end of
    // the text, so the last piece needs no special case.
    args.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return args;
    start = comma + 1;
  }
}

}  // namespace

// *out is written only on success, so a caller's default survives a refusal. The bounds must fit
// in an int, because the accepted value is narrowed to one.
bool ParseWholeNumber(const std::string& text, long lo, long hi, int* out) {
  if (text.empty() || text.size() > 12) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The whole text must be used up: "12x" stops at 'x' and fails, as does a lone "-", where
  // nothing is converted. strtol itself lets through leading spaces and a plus sign, so "+5" gives
  // 5.
  if (*end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

std::string Operation::RefusalText() const { return refusal ? refusal : std::string(name) + " failed"; }

// sameAs is not followed here: mosaic's height starts from its own default of 5, which equals the
// width's default.
std::vector<int> Operation::Defaults() const {
  std::vector<int> v;
  for (const Parameter& p : parameters) v.push_back(p.defaultValue);
  return v;
}

// The table is built on the first call and never changed, so pointers from FindOperation stay
// valid while the program runs.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> ops = Build();
  return ops;
}

const Operation* FindOperation(const std::string& name) {
  for (const Operation& op : Operations())
    if (name == op.name) return &op;
  return nullptr;
}

std::string AllowedValues(const Parameter& p) {
  if (p.kind == ParameterKind::Switch) return p.name;
  if (p.kind == ParameterKind::Number) return std::to_string(p.min) + ".." + std::to_string(p.max);
  std::string words;
  for (const char* w : p.words) {
    if (!words.empty()) words += '|';
    words += w;
  }
  return words;
}

// Optional parameters appear in brackets, and one that follows another names it in place of a
// number: "mosaic width=1..32767 (5) [height=1..32767 (= width)]".
std::string Describe(const Operation& op) {
  std::string line = op.name;
  for (const Parameter& p : op.parameters) {
    std::string text = p.name;
    if (p.kind != ParameterKind::Switch) {
      text += '=';
      text += AllowedValues(p);
      text += " (";
      if (p.sameAs >= 0) text += std::string("= ") + op.parameters[size_t(p.sameAs)].name;
      else if (p.kind == ParameterKind::Choice) text += p.words[size_t(p.defaultValue)];
      else text += std::to_string(p.defaultValue);
      text += ")";
    }
    line += p.optional ? " [" : " ";
    line += text;
    if (p.optional) line += ']';
  }
  return line;
}

// *op is set even when the request is refused, and is null for an unknown name. *values is
// complete only when the returned text is empty; after a bad argument it holds just the values
// before it.
std::string ParseRequest(const std::string& request, const Operation** op, std::vector<int>* values) {
  const size_t colon = request.find(':');
  const std::string name = request.substr(0, colon);
  // Without a colon there are no arguments, but "outline:" counts as one empty argument and is
  // refused.
  const std::vector<std::string> args =
      colon == std::string::npos ? std::vector<std::string>() : SplitArguments(request.substr(colon + 1));
  *op = FindOperation(name);
  if (!*op) {
    std::string names;
    for (const Operation& o : Operations()) names += std::string(names.empty() ? "" : ", ") + o.name;
    return "unknown filter '" + name + "' (the filters: " + names + ")";
  }
  const std::vector<Parameter>& params = (*op)->parameters;
  // Counts the parameters before the first optional one, so optional ones must come last. Mosaic
  // needs one argument and takes up to two. A required parameter's default is not filled in:
  // "blur" alone is refused.
  size_t required = 0;
  while (required < params.size() && !params[required].optional) ++required;
  if (args.size() < required || args.size() > params.size())
    return "wrong number of arguments for " + name + " (" + Describe(**op) + ")";
  values->clear();
  for (size_t i = 0; i < params.size(); ++i) {
    const Parameter& p = params[i];
    // "mosaic:8" gives {8, 8} and "mosaic:8,4" gives {8, 4}. Reading *values here works because
    // the entry for sameAs was pushed in an earlier round.
    int v = p.sameAs >= 0 && i >= args.size() ? (*values)[size_t(p.sameAs)] : p.defaultValue;
    if (i < args.size()) {
      const std::string error = ParseValue(**op, p, args[i], &v);
      if (!error.empty()) return error;
    }
    values->push_back(v);
  }
  return {};
}

}  // namespace adjust
