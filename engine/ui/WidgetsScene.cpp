/*
 * Builds a demonstration screen with one or more of each control under a canvas: a title on top
 * and a vertical scroll list below it, filled row by row. Small helpers make the rows, pin
 * controls to an edge of their row and build the carousel's cards. Listeners outlive the building
 * function, so they hold checked references to the texts and fields they use, plus shared or
 * copied state. Everything is placed with fixed offsets, so the sizes of neighbouring elements
 * depend on each other.
 */
#include "engine/ui/WidgetsScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {

namespace {

/// Destroys a texture together with the object that made it.
class TextureOwner : public Component {
public:
    explicit TextureOwner(Ref<Texture> t) : _texture(t) {}
    std::string TypeName() const override { return "TextureOwner"; }

protected:
    void OnDestroyed() override { Texture::Destroy(_texture); }

private:
    Ref<Texture> _texture;
};

// Fills 8 × 8 pixels row by row at index y * 8 + x, yellow where x + y is odd and dark where it is
// even. The texture's lifetime is tied to `owner` through the TextureOwner added at the end, so
// the caller must not destroy it separately.
Ref<Texture> MakeChecker(GameObject& owner) {
    Ref<Texture> tex = Texture::Create(8, 8, TextureFormat::RGBA32);
    std::vector<Color32> px(64);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px[y * 8 + x] = ((x + y) % 2) ? Color32{255, 200, 40, 255} : Color32{40, 40, 60, 255};
    tex->SetPixels32(px);
    // Keeps the squares sharp when 8 pixels are stretched over 200 units.
    tex->SetFilter(FilterMode::Point);
    tex->Apply();
    owner.AddComponent<TextureOwner>(tex);
    return tex;
}

/// A row of the list: a caption on the left, the control's holder on the right.
GameObject& Row(GameObject& content, const std::string& name, float height = 130) {
    GameObject& row = CreateUiObject(content, name);
    row.GetComponent<RectTransform>()->SetSizeDelta({1000, height});
    // The list's content is a layout column, so the row states its wanted size here as well as in
    // its rect.
    auto& le = row.AddComponent<LayoutElement>();
    le.PreferredHeight = height;
    le.PreferredWidth = 1000;
    return row;
}

// Uses one point as both anchor and pivot, so `pos` is the distance between matching edges: anchor
// {1, 0.5} with {-20, 0} puts the object's right edge 20 units inside its parent's. The object
// must already have a rect.
void Place(GameObject& o, Vec2 anchor, Vec2 pos) {
    auto& rt = *o.GetComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetAnchoredPosition(pos);
}

/// The card template: an image and two texts.
GameObject& MakeCard(GameObject& parent, int index) {
    GameObject& card = CreateUiObject(parent, "Card" + std::to_string(index));
    card.GetComponent<RectTransform>()->SetSizeDelta({300, 340});
    card.AddComponent<Image>().SetColor(UiPalette::PANEL);
    GameObject& pic = CreateUiObject(card, "Picture");
    Place(pic, {0.5f, 1}, {0, -20});
    pic.GetComponent<RectTransform>()->SetSizeDelta({260, 200});
    // Not a true hue but a blend factor from 0 to 5/6. Index 3 gives 0.5 and the colour {0.7,
    // 0.55, 0.65}; cards 6 and 7 repeat the colours of 0 and 1.
    float hue = static_cast<float>(index % 6) / 6.0f;
    pic.AddComponent<Image>().SetColor({0.4f + 0.6f * hue, 0.8f - 0.5f * hue, 0.5f + 0.3f * (1 - hue), 1});
    auto& title = UiFactory::CreateLabel(card, "Title", "Card " + std::to_string(index + 1), 36);
    // In a card 340 high this spans 60 to 110 from the bottom, just under the picture, which ends
    // at 120. The subtitle takes 10 to 55. Changing the card's height or the picture means
    // adjusting these offsets too.
    title.Rect().Stretch({20, 60}, {-20, -230});
    title.SetBold(true);
    title.SetColor(UiPalette::TEXT_LIGHT);
    auto& sub = UiFactory::CreateLabel(card, "Subtitle", "<color=#8FC8FF>by</color> someone", 28);
    sub.Rect().Stretch({20, 10}, {-20, -285});
    sub.SetColor({0.75f, 0.75f, 0.8f, 1});
    return card;
}

}  // namespace

// Each call adds another complete canvas under `root`, which must already belong to a scene
// because the safe area is read from that scene's UI state.
void BuildWidgetsScene(GameObject& root) {
    GameObject& canvas = CreateCanvas(root, "Canvas", 0.2f);
    auto& bg = CreateStretched(canvas, "Background").AddComponent<Image>();
    bg.SetColor(UiPalette::BACKGROUND);
    // The background covers the whole canvas and is only decoration, so it is kept out of hit
    // testing.
    bg.SetRaycastTarget(false);

    GameObject& panels = CreateStretched(canvas, "Panels");
    GameObject& panel = CreateStretched(panels, "Widgets");
    // The safe area becomes anchors once, at build time; the background stays outside this panel
    // and so still fills the whole screen.
    auto [safeMin, safeMax] = Canvas::SafeAreaAnchors(UiSystem::Of(root.GetScene()));
    panel.GetComponent<RectTransform>()->SetAnchors(safeMin, safeMax);

    auto& title = UiFactory::CreateLabel(panel, "Title", "Widgets", 64);
    title.Rect().SetAnchors({0, 1}, {1, 1});
    title.Rect().SetPivot({0.5f, 1});
    // The anchors span the panel's width, so -80 means 80 units narrower than the panel, 40 on
    // each side, while 140 is the real height.
    title.Rect().SetSizeDelta({-80, 140});
    title.Rect().SetAnchoredPosition({0, -20});
    title.SetBold(true);
    title.SetColor(UiPalette::TEXT_LIGHT);
    title.SetAlignment(TextAnchor::MiddleLeft);

    ScrollRect& list = UiFactory::CreateScrollView(panel, "Scroll", true, 24);
    // The title covers 20 to 160 units from the top, so starting the list at 170 leaves a gap of
    // 10.
    list.Owner().GetComponent<RectTransform>()->Stretch({0, 0}, {0, -170});
    GameObject& content = *list.Content()->Owner().Self().Get();

    // Buttons.
    GameObject& buttons = Row(content, "Buttons");
    Button& tap = UiFactory::CreateButton(buttons, "Button", "Tap me");
    Place(tap.Owner(), {0, 0.5f}, {20, 0});
    Ref<Text> tapLabel = tap.Owner().FindChild("Label")->GetComponent<Text>();
    // The count must live as long as the listener, and copies of the listener have to share it,
    // hence a shared pointer and not a local variable. The first tap shows "Tapped 1".
    auto taps = std::make_shared<int>(0);
    tap.AddListener([tapLabel, taps] {
        if (Text* t = tapLabel.Get()) t->SetText("Tapped " + std::to_string(++*taps));
    });
    Button& off = UiFactory::CreateButton(buttons, "Disabled", "Disabled");
    Place(off.Owner(), {1, 0.5f}, {-20, 0});
    off.SetInteractable(false);
    off.Owner().GetComponent<Image>()->SetColor({0.45f, 0.47f, 0.5f, 1});

    // A toggle group of three.
    GameObject& toggles = Row(content, "Toggles", 320);
    auto& group = toggles.AddComponent<ToggleGroup>();
    const char* names[] = {"Mods", "Maps", "Skins"};
    for (int i = 0; i < 3; ++i) {
        Toggle& t = UiFactory::CreateToggle(toggles, "Toggle" + std::to_string(i), names[i]);
        Place(t.Owner(), {0, 1}, {20, -10 - 105.0f * i});
        // Each toggle gets its state before it joins the group, so the second and third enter
        // switched off and only the first is on.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
    }

    // A slider with its value.
    GameObject& sliderRow = Row(content, "SliderRow");
    Slider& slider = UiFactory::CreateSlider(sliderRow, "Slider", {700, 70});
    Place(slider.Owner(), {0, 0.5f}, {20, 0});
    slider.SetMaxValue(100);
    slider.SetWholeNumbers(true);
    auto& sliderValue = UiFactory::CreateLabel(sliderRow, "Value", "40", 44);
    // The slider ends at 20 + 700 = 720, so the value starts 40 units to its right.
    sliderValue.Rect().Stretch({760, 0}, {0, 0});
    sliderValue.SetAlignment(TextAnchor::MiddleLeft);
    sliderValue.SetColor(UiPalette::TEXT_LIGHT);
    Ref<Text> valueRef(&sliderValue);
    slider.AddListener([valueRef](float v) {
        // The cast loses nothing because the slider is set to whole numbers; it makes the text
        // "40" and not "40.000000".
        if (Text* t = valueRef.Get()) t->SetText(std::to_string(static_cast<int>(v)));
    });
    // The listener is not run here, so the label's starting text "40" has to be kept equal to this
    // value by hand.
    slider.SetValueWithoutNotify(40);

    // Text fields.
    GameObject& fieldRow = Row(content, "FieldRow");
    InputField& field = UiFactory::CreateInputField(fieldRow, "Field", "Type a name", {700, 110});
    Place(field.Owner(), {0, 0.5f}, {20, 0});
    Button& copy = UiFactory::CreateButton(fieldRow, "Copy", "Copy", {220, 110});
    Place(copy.Owner(), {1, 0.5f}, {-20, 0});
    Ref<InputField> fieldRef(&field);
    Scene* scene = &root.GetScene();
    copy.AddListener([fieldRef, scene] {
        // The clipboard is looked up at each click, so one set after the scene was built is used
        // as well.
        if (InputField* f = fieldRef.Get()) UiSystem::Of(*scene).GetClipboard().SetText(f->GetText());
    });
    GameObject& digitsRow = Row(content, "DigitsRow");
    InputField& digits = UiFactory::CreateInputField(digitsRow, "Digits", "Digits only", {400, 110});
    Place(digits.Owner(), {0, 0.5f}, {20, 0});
    digits.SetContentType(ContentType::Digits);
    digits.SetCharacterLimit(6);

    // Drop-down.
    GameObject& dropRow = Row(content, "DropdownRow");
    Dropdown& drop = UiFactory::CreateDropdown(dropRow, "Dropdown", {"Newest", "Most downloaded", "Top rated"});
    Place(drop.Owner(), {0, 0.5f}, {20, 0});

    // Images: filled, radial, raw texture, rotated and tinted.
    GameObject& images = Row(content, "Images", 220);
    // Makes a 200 × 200 image whose left edge is `x` units from the row's left; size or pivot can
    // be changed afterwards, as the rotated one does.
    auto image = [&](const std::string& name, float x) -> Image& {
        GameObject& o = CreateUiObject(images, name);
        Place(o, {0, 0.5f}, {x, 0});
        o.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
        return o.AddComponent<Image>();
    };
    Image& bar = image("FilledBar", 20);
    bar.SetColor({0.3f, 0.85f, 0.4f, 1});
    bar.SetType(ImageType::Filled);
    bar.SetFillAmount(0.6f);
    Image& radial = image("FilledRadial", 260);
    radial.SetColor({1, 0.6f, 0.2f, 1});
    radial.SetType(ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial360);
    radial.SetFillAmount(0.75f);
    GameObject& raw = CreateUiObject(images, "Raw");
    Place(raw, {0, 0.5f}, {500, 0});
    raw.GetComponent<RectTransform>()->SetSizeDelta({200, 200});
    raw.AddComponent<RawImage>().SetTexture(MakeChecker(raw), "checker");
    Image& rotated = image("Rotated", 760);
    rotated.SetColor({0.85f, 0.3f, 0.6f, 1});
    rotated.Rect().SetSizeDelta({150, 150});
    rotated.Rect().SetPivot({0.5f, 0.5f});
    // With the pivot moved to the centre the position names the middle: left edge 760 plus half of
    // 150 is 835. A centred pivot lets the image spin in place.
    rotated.Rect().SetAnchoredPosition({835, 0});
    rotated.Rect().SetRotation(15);
    // Starts from the 15 degrees set above, so 375 is exactly one full turn in 6 seconds. Both
    // ends look the same, and a repeat shows no jump.
    TweenRotation(rotated.Rect(), 375, 6).SetEase(Ease::Linear).SetLoops(-1);

    // Rich text, wrapped.
    GameObject& richRow = Row(content, "RichRow", 170);
    auto& rich = UiFactory::CreateLabel(richRow, "Rich",
        "Rich text: <color=blue>blue</color>, <color=#FF8000>orange</color> and <color=lime>lime</color> words, wrapped over two lines.", 40);
    rich.Rect().Stretch({20, 0}, {-20, 0});
    rich.SetColor(UiPalette::TEXT_LIGHT);

    // A carousel of cards.
    GameObject& carouselRow = Row(content, "CarouselRow", 400);
    ScrollRect& carousel = UiFactory::CreateScrollView(carouselRow, "Carousel", false, 20);
    carousel.Owner().GetComponent<RectTransform>()->Stretch();
    // Eight cards of 300 with gaps of 20 come to 2540 units, well over the row's 1000, so there is
    // something to scroll.
    for (int i = 0; i < 8; ++i) MakeCard(carousel.Content()->Owner(), i);

    // A faded group: half opacity, not interactable.
    GameObject& faded = Row(content, "Faded");
    auto& fadedGroup = faded.AddComponent<CanvasGroup>();
    fadedGroup.SetAlpha(0.5f);
    fadedGroup.SetInteractable(false);
    // Nothing is set on the button itself; the group on its parent row fades and disables it.
    Button& fadedButton = UiFactory::CreateButton(faded, "Button", "Half faded");
    Place(fadedButton.Owner(), {0, 0.5f}, {20, 0});
}

}  // namespace engine::ui
