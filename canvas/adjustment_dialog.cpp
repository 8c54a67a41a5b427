// The adjustment dialog pattern: controls from the dialog table, the scaled
// or cropped preview, live recomputation, OK and Cancel, and the
// parameterless effects.
#include "canvas/adjustment_dialog.h"

#include <algorithm>
#include <string>

#include "adjust/operation_registry.h"
#include "base/random.h"
#include "base/strings.h"
#include "canvas/colours.h"
#include "imaging/blit.h"
#include "imaging/stretch.h"
#include "imaging/text/text_alpha.h"
#include "picture/compose.h"
#include "picture/picture.h"
#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/control.h"
#include "ui/dialog_host.h"
#include "ui/preview_pad.h"
#include "ui/skin.h"
#include "ui/slider.h"
#include "ui/text_label.h"

namespace canvas {

namespace {

constexpr int kPreviewId = 9;
constexpr int kOkId = 370, kCancelId = 371;
constexpr uint32_t kLabelColour = 4194304;  // 64 in the blue byte
constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kRandomSeed = 1;  // as lumenta-tool filter without --seed

// State of one open dialog. It owns only preview and source; layerRaster belongs to the layer, and
// pad and the number labels are among the controls handed to the panel. source holds the
// unfiltered pixels that preview is computed from.
struct OpenDialog {
  const AdjustmentDialogSpec* spec = nullptr;
  const adjust::Operation* op = nullptr;
  const imaging::Raster* layerRaster = nullptr;
  imaging::RasterPtr preview, source;
  base::Point offset, anchor;
  ui::PreviewPad* pad = nullptr;
  std::vector<int> values;
  std::vector<std::pair<int, ui::TextLabel*>> numbers;  // slider id, its number
};
// At most one dialog is open. Handle gets no context argument, so it finds its state here.
OpenDialog* g_open = nullptr;

// Kept from one opening of the wind dialog to the next.
int g_windDirection = 1;  // left
int g_gale = 0;

const DialogControl* ControlById(const AdjustmentDialogSpec& s, int id) {
  for (const DialogControl& c : s.controls)
    if (c.id == id && c.kind != DialogControl::kLabel && c.kind != DialogControl::kIcon) return &c;
  return nullptr;
}

// Starts from the operation's defaults and lets the first control of a parameter decide. For a
// radio group that is the first item in the table: the denoise dialog lists value 1 before value 0
// and so opens with 1.
std::vector<int> OpeningValues(const AdjustmentDialogSpec& s, const adjust::Operation& op) {
  std::vector<int> v = op.Defaults();
  std::vector<bool> set(v.size(), false);
  for (const DialogControl& c : s.controls) {
    if (c.parameter < 0 || size_t(c.parameter) >= v.size() || set[size_t(c.parameter)]) continue;
    if (c.kind == DialogControl::kSlider || c.kind == DialogControl::kRadio) v[size_t(c.parameter)] = c.initial;
    if (c.kind == DialogControl::kCheck) v[size_t(c.parameter)] = g_gale;
    set[size_t(c.parameter)] = true;
  }
  // Replaces the value taken from the first radio item with the direction last chosen.
  if (s.command == 2040) v[1] = g_windDirection;
  return v;
}

// Parameters the dialog has no control for follow the one they are tied to.
void FillTied(const adjust::Operation& op, std::vector<int>* v) {
  for (size_t i = 0; i < op.parameters.size(); ++i)
    if (op.parameters[i].sameAs >= 0) (*v)[i] = (*v)[size_t(op.parameters[i].sameAs)];
}

bool AllZero(const std::vector<int>& v) {
  return std::all_of(v.begin(), v.end(), [](int x) { return x == 0; });
}

adjust::OperationContext Context() { return adjust::OperationContext{GetBackground()}; }

// The operation on a copy of raster as source and raster as destination.
bool RunOn(const adjust::Operation& op, imaging::Raster* raster, const std::vector<int>& values) {
  imaging::RasterPtr copy(imaging::BackupDIB(raster));
  if (!copy) return false;
  // Reseeding before the run gives an operation that draws random numbers the same sequence in the
  // preview, on displayed and on source.
  base::SeedRandom(kRandomSeed);
  return op.run(raster, copy.get(), values, Context());
}

}  // namespace

void RecomposePicture(picture::Picture* p) {
  picture::ComposeGroup(p, nullptr);
  base::Rect all{0, 0, p->width, p->height};
  picture::ComposeCanvas(p, &all);
  picture::PictureEvents().RefreshCanvas(*p, all);
  if (picture::Layer* l = p->current)
    picture::BuildLayerThumbnail(l, p->thumbWidth, p->thumbHeight, p->width, p->height);
  // Sent after the thumbnail is rebuilt, so that a listener redrawing the list finds the new one.
  picture::PictureEvents().LayerListChanged(*p);
}

namespace {

// Size of a scaled preview of w x h in a box, aspect kept.
base::Size ScaledSize(int w, int h, int bw, int bh) {
  const int p = bh * w / h;
  if (bw < p) return {bw, std::max(1, bw * h / w)};
  return {std::max(1, p), bh};
}

// The largest window of the layer raster from offset copied into the preview.
void CopyWindow(OpenDialog& d) {
  imaging::BlockBlockCopy(d.preview.get(), 0, 0, d.preview->width, d.preview->height, d.layerRaster,
                          d.offset.x, d.offset.y);
  d.source.reset(imaging::BackupDIB(d.preview.get()));
}

// Builds preview and source; returns the pad's rectangle.
base::Rect BuildPreview(OpenDialog& d) {
  const imaging::Raster* r = d.layerRaster;
  const base::Rect box = d.spec->box;
  base::Size size;
  if (d.spec->preview == PreviewKind::kCrop) {
    // A crop is not scaled, so the effect is seen at the layer's own pixel size; a layer smaller
    // than the box gives a smaller preview.
    size = {std::min(r->width, box.width()), std::min(r->height, box.height())};
    d.preview.reset(imaging::NewRGBAPic(size.width, size.height));
    if (d.preview) CopyWindow(d);
  } else {
    size = ScaledSize(r->width, r->height, box.width(), box.height());
    d.preview.reset(imaging::NewRGBAPic(size.width, size.height));
    if (d.preview) {
      imaging::BlockRapidStretch(d.preview.get(), 0, 0, size.width, size.height, r, 0, 0, r->width,
                                 r->height);
      d.source.reset(imaging::BackupDIB(d.preview.get()));
    }
  }
  // Centres the preview in its box: 160 x 40 in the box (10, 90) to (170, 210) starts at (10,
  // 130).
  return base::Rect::Sized(box.left + (box.width() - size.width) / 2,
                           box.top + (box.height() - size.height) / 2, size.width, size.height);
}

void Recompute(OpenDialog& d) {
  if (!d.preview || !d.source) return;
  // Starting again from source keeps successive slider moves from adding up.
  imaging::CopyDIB(d.preview.get(), d.source.get());
  // With all values zero a colour dialog shows the plain layer without running the operation.
  // Apply makes the same test, so preview and result agree.
  if (!(d.spec->colour && AllZero(d.values))) {
    base::SeedRandom(kRandomSeed);
    d.op->run(d.preview.get(), d.source.get(), d.values, Context());
  }
  if (d.pad) d.pad->Redraw();
}

// The panel was closed by someone else (the program closing): the preview
// state goes with it.
void ForgetClosed() {
  delete g_open;
  g_open = nullptr;
}

// g_open is cleared before the panel is closed, so an event raised during the closing returns at
// the top of Handle.
void Close() {
  delete g_open;
  g_open = nullptr;
  ui::CloseDialogPanel();
}

void Apply() {
  OpenDialog& d = *g_open;
  const adjust::Operation* op = d.op;
  const bool colour = d.spec->colour;
  // Copied, together with op and colour, because Close deletes the object d refers to.
  const std::vector<int> values = d.values;
  Close();
  picture::Picture* p = picture::CurrentPicture();
  picture::Layer* l = picture::CurrentLayer();
  if (!p || !l || !l->displayed) return;
  if (!(colour && AllZero(values))) {
    RunOn(*op, l->displayed.get(), values);
    // Colour adjustments change source too, in a separate run with its own copy as input; filters
    // change only displayed.
    if (colour && l->source) RunOn(*op, l->source.get(), values);
  }
  p->modified = 1;
  RecomposePicture(p);
}

// Panning of a crop preview; true when the event was consumed.
bool Pan(OpenDialog& d, int code, int32_t value) {
  if (d.spec->preview != PreviewKind::kCrop) return false;
  // x is in the low 16 bits and y in the high 16, both signed: 0xFFFB0003 is (3, -5). The casts to
  // int16_t keep positions left of or above the origin negative.
  const base::Point at{int16_t(value & 0xFFFF), int16_t(uint32_t(value) >> 16)};
  if (code == ui::kEventPadPressed) {
    d.anchor = at;
    return true;
  }
  if (code != ui::kEventPadDragged && code != ui::kEventPadReleased) return false;
  const base::Point before = d.offset;
  // The image follows the pointer: pressed at x = 50 and now at 30, the window moves 20 to the
  // right in the layer. The upper limit is not negative, since a crop preview is never larger than
  // the layer.
  d.offset.x = std::clamp(before.x + d.anchor.x - at.x, 0, d.layerRaster->width - d.preview->width);
  d.offset.y = std::clamp(before.y + d.anchor.y - at.y, 0, d.layerRaster->height - d.preview->height);
  CopyWindow(d);
  if (code == ui::kEventPadDragged) {
    // The anchor stays at the press point, so each drag step must start from the offset held at
    // the press. Only the release keeps the new offset, and only then does the operation run on
    // the new window.
    d.offset = before;
    if (d.pad) d.pad->Redraw();
  } else {
    Recompute(d);
  }
  return true;
}

void ShowNumber(OpenDialog& d, int id, int value) {
  for (auto& [slider, label] : d.numbers)
    if (slider == id && label) {
      label->SetText(std::to_string(value));
      label->Redraw();
    }
}

// Returns 1 for an event that is dealt with, including those of known controls that need no
// action, and 0 for the rest.
int Handle(ui::WindowHandle, ui::ControlEvent event, int32_t value) {
  if (!g_open) return 0;
  OpenDialog& d = *g_open;
  const int id = ui::EventId(event), code = ui::EventCode(event);
  if (id == kOkId || id == kCancelId) {
    if (code != ui::kEventClick) return 1;
    // Both calls delete the open dialog's state, so d must not be used after this.
    id == kOkId ? Apply() : Close();
    return 1;
  }
  if (id == kPreviewId) return Pan(d, code, value) ? 1 : 0;
  const DialogControl* c = ControlById(*d.spec, id);
  if (!c) return 0;
  const size_t param = size_t(c->parameter);
  switch (c->kind) {
    case DialogControl::kSlider: {
      if (code != ui::kEventValueSet && code != ui::kEventValueChanging && code != ui::kEventDragEnded)
        return 1;
      d.values[param] = std::clamp(int(value), c->min, c->max);
      FillTied(*d.op, &d.values);
      ShowNumber(d, id, d.values[param]);
      // Colour dialogs recompute while the slider is moving. The others wait until the value is
      // set or the drag ends; their number still follows the slider.
      if (d.spec->colour || code != ui::kEventValueChanging) Recompute(d);
      return 1;
    }
    case DialogControl::kRadio:
      d.values[param] = c->initial;
      // Stored at once, not on OK, so the choice is also there for the next opening after Cancel.
      // The check box below does the same.
      if (d.spec->command == 2040) g_windDirection = c->initial;
      Recompute(d);
      return 1;
    case DialogControl::kCheck:
      if (code != ui::kEventValueSet) return 1;
      d.values[param] = g_gale = value ? 1 : 0;
      Recompute(d);
      return 1;
    default:
      return 0;
  }
}

std::string Text(const DialogControl& c) { return c.fixed ? c.fixed : base::LoadString(c.text); }

// The controls of the table, with each slider's number beside it.
void AddControls(OpenDialog& d, std::vector<ui::Control*>& out) {
  for (const DialogControl& c : d.spec->controls) {
    // Labels and icons have parameter -1, which turns into a huge index here; only the slider and
    // check box cases may use it.
    const size_t param = size_t(c.parameter);
    switch (c.kind) {
      case DialogControl::kLabel:
        out.push_back(new ui::TextLabel(-1, c.rect, Text(c), 12, (c.flags & 0x100) ? kWhite : kLabelColour,
                                        c.flags & 0xFF));
        break;
      case DialogControl::kIcon:
        out.push_back(new ui::ImageButton(-1, c.rect, c.fixed, "", "", "", true));
        break;
      case DialogControl::kSlider: {
        // The table's rectangle covers both parts: the number takes the last kSliderNumberLength
        // pixels and the track the rest.
        const base::Rect track{c.rect.left, c.rect.top, c.rect.right - ui::kSliderNumberLength, c.rect.bottom};
        const base::Rect number{track.right, c.rect.top, c.rect.right, c.rect.bottom};
        auto* s = new ui::Slider(ui::SliderKind::kHorizontal, c.id, track, ui::Skins().SliderThumb(), nullptr,
                                 d.values[param], c.min, c.max, base::LoadString(c.text), false);
        // A tenth of the range, or 1 for short ranges, where the division could give 0: -100 to
        // 100 steps by 20, 1 to 40 by 3.
        s->SetStep(c.max - c.min >= 11 ? (c.max - c.min) / 10 : 1);
        auto* n = new ui::TextLabel(-1, number, std::to_string(d.values[param]), 12, kLabelColour,
                                    text::kTextCentre | text::kTextVCentre | text::kTextSingleLine);
        d.numbers.emplace_back(c.id, n);
        out.push_back(s);
        out.push_back(n);
        break;
      }
      case DialogControl::kCheck:
        out.push_back(new ui::CheckBox(c.id, d.values[param], c.rect, "res/tools/chkbox.img",
                                       "res/tools/chkboxd.img", ""));
        break;
      case DialogControl::kRadio:
        break;  // grouped below
    }
  }
  // One radio group per Choice parameter, its items in table order.
  for (size_t param = 0; param < d.values.size(); ++param) {
    std::vector<ui::RadioItem> items;
    int selected = 0;
    for (const DialogControl& c : d.spec->controls)
      if (c.kind == DialogControl::kRadio && size_t(c.parameter) == param) {
        // selected is a position in the group, not a value. In the wind dialog the items have the
        // values 1 and 0, so a remembered direction of 0 selects position 1.
        if (c.initial == d.values[param]) selected = int(items.size());
        items.push_back({"", c.id, c.rect});
      }
    if (items.empty()) continue;
    out.push_back(new ui::RadioGroup({}, selected, "res/tools/radio.img", "res/tools/radioc.img", items.data(),
                                     int(items.size())));
  }
}

}  // namespace

bool OpenAdjustmentDialog(int command) {
  // If the panel was closed elsewhere, g_open is still set; dropping it here keeps the g_open test
  // below from refusing a new dialog.
  if (!AdjustmentDialogOpen()) ForgetClosed();
  const AdjustmentDialogSpec* spec = FindAdjustmentDialog(command);
  const adjust::Operation* op = spec ? adjust::FindOperation(spec->operation) : nullptr;
  picture::Layer* layer = picture::CurrentLayer();
  if (!op || g_open || ui::OpenDialogPanel() || !layer || !layer->displayed) return false;
  auto* d = new OpenDialog;
  d->spec = spec;
  d->op = op;
  d->layerRaster = layer->displayed.get();
  d->values = OpeningValues(*spec, *op);
  FillTied(*op, &d->values);
  std::vector<ui::Control*> c;
  c.push_back(new ui::TextLabel(-1, {0, 0, spec->width, 25}, base::LoadString(spec->title), 16, kLabelColour,
                                text::kTextCentre | text::kTextVCentre | text::kTextSingleLine));
  // Needs the opening values, tied ones included, because sliders, numbers, check boxes and radio
  // groups are built from them.
  AddControls(*d, c);
  c.push_back(new ui::ImageButton(kOkId, spec->ok, "res/tools/msgyes.img", "res/tools/msgyesd.img", "",
                                  base::LoadString(131), true));
  c.push_back(new ui::ImageButton(kCancelId, spec->cancel, "res/tools/msgno.img", "res/tools/msgnod.img", "",
                                  base::LoadString(132), true));
  const base::Rect padRect = BuildPreview(*d);
  // The pad is given the raster's pointer, so Recompute and CopyWindow write into this raster and
  // do not replace it.
  d->pad = new ui::PreviewPad(kPreviewId, padRect, d->preview.get());
  c.push_back(d->pad);
  g_open = d;
  // Colour dialogs open with all sliders at 0, where Recompute would leave the preview as it is.
  if (!spec->colour) Recompute(*d);
  const base::Rect screen = ui::Screen().ScreenRect();
  const base::Rect at = base::Rect::Sized((screen.width() - spec->width) / 2, (screen.height() - spec->height) / 2,
                                          spec->width, spec->height);
  if (!ui::ShowDialogPanel(at, {0, 0, spec->width, 25}, "", c.data(), int(c.size()), Handle, ui::kPanelPlain)) {
    // Without a panel the controls still belong to this function. The pad and the number labels
    // are in this list too, so deleting d afterwards frees only the rasters.
    for (ui::Control* k : c) delete k;
    delete d;
    g_open = nullptr;
    return false;
  }
  return true;
}

bool AdjustmentDialogOpen() { return g_open && ui::OpenDialogPanel(); }
const imaging::Raster* AdjustmentPreview() { return g_open ? g_open->preview.get() : nullptr; }
std::vector<int> AdjustmentValues() { return g_open ? g_open->values : std::vector<int>{}; }

bool RunPlainEffect(int command) {
  const PlainEffect* e = nullptr;
  for (const PlainEffect& p : PlainEffects())
    if (p.command == command) e = &p;
  const adjust::Operation* op = e ? adjust::FindOperation(e->operation) : nullptr;
  picture::Picture* p = picture::CurrentPicture();
  picture::Layer* l = picture::CurrentLayer();
  if (!op || !p || !l || !l->displayed) return false;
  // Plain effects run with an empty value list and change only displayed.
  RunOn(*op, l->displayed.get(), {});
  p->modified = 1;
  RecomposePicture(p);
  return true;
}

bool AdjustmentCommand(uint32_t event, int32_t) {
  if (ui::EventCode(event) != 0) return false;
  const int id = ui::EventId(event);
  if (FindAdjustmentDialog(id)) {
    // The result is ignored: a dialog command counts as handled even when the dialog cannot open,
    // and so does not go on to the plain effects.
    OpenAdjustmentDialog(id);
    return true;
  }
  return RunPlainEffect(id);
}

}  // namespace canvas
