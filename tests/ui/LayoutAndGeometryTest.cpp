// Rect transforms, image fills and text layout, checked on the generated geometry.
#include "UiFixture.hpp"

#include <cmath>

#include "engine/render/Texture2D.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/TextGenerator.hpp"

using namespace uitest;

namespace {

// Area of the image's triangles over the area of its rectangle.
float FilledFraction(Image* image) {
    VertexHelper helper;
    image->PopulateMesh(helper);
    Rect r = image->rectTransform()->rect();
    // The image needs a size before this is called, since a rectangle without area would divide by
    // zero. A fill that generates no triangles gives 0.
    return helper.Area() / (r.width * r.height);
}

// Centroid of the generated triangles, relative to the rectangle's centre.
Vector2 FillCentroid(Image* image) {
    VertexHelper helper;
    image->PopulateMesh(helper);
    // Triangle centroids are weighted by triangle area, so the result depends on the shape covered
    // and not on how PopulateMesh splits it.
    Vector2 sum{0.0f};
    float total = 0;
    // Indices come in threes. Adding to i, rather than subtracting from the unsigned size, keeps
    // the loop from running when there are fewer than three.
    for (size_t i = 0; i + 2 < helper.indices.size(); i += 3) {
        const Vector3& a = helper.vertices[helper.indices[i]].position;
        const Vector3& b = helper.vertices[helper.indices[i + 1]].position;
        const Vector3& c = helper.vertices[helper.indices[i + 2]].position;
        // Half the cross product of two edges. The absolute value makes the winding of a triangle
        // irrelevant.
        float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        sum += Vector2((a.x + b.x + c.x) / 3.0f, (a.y + b.y + c.y) / 3.0f) * area;
        total += area;
    }
    // An empty fill has no centroid; it reports zero instead of dividing by zero.
    return total > 0 ? sum / total - image->rectTransform()->rect().center() : Vector2{0.0f};
}

using Events = std::vector<std::string>;

}  // namespace

// Works on the 1280 x 720 screen the fixture sets. The anchors pick a part of the parent,
// sizeDelta is added to the size of that part, and anchoredPosition moves the pivot.
TEST_F(UiTest, AnchorsPivotAndSizeGiveTheRectangle) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    GameObject* panel = DefaultControls::CreateUIObject("Panel", canvas->gameObject());
    auto* rt = panel->GetComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {0.5f, 1.0f};
    // The anchors span 640 x 720, the left half of the screen. The negative delta takes 20 off
    // both sides, leaving 620 x 700.
    rt->sizeDelta = {-20.0f, -20.0f};
    rt->pivot = {0.0f, 0.0f};
    // With the pivot in the lower left corner, this offset is that corner's distance from the
    // screen's corner. The opposite corner then lies at 10 + 620 = 630 and 10 + 700 = 710.
    rt->anchoredPosition = {10.0f, 10.0f};
    harness->Step();
    Rect r = rt->rect();
    EXPECT_FLOAT_EQ(r.width, 620.0f);
    EXPECT_FLOAT_EQ(r.height, 700.0f);
    auto corners = rt->GetWorldCorners();  // overlay world units are screen pixels
    // Corner 0 is the lower left one and corner 2 the upper right one.
    EXPECT_NEAR(corners[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 10.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 630.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 710.0f, 1e-3f);

    GameObject* child = DefaultControls::CreateUIObject("Child", panel);
    auto* crt = child->GetComponent<RectTransform>();
    // The child hangs on the panel's upper right corner at (630, 710). Its own upper right corner
    // is expected at the offset point (625, 705), so Place has to move the pivot to the anchor as
    // well; a centred pivot would put that corner at (650, 720).
    crt->Place({1.0f, 1.0f}, {-5.0f, -5.0f}, {50.0f, 30.0f});
    harness->Step();
    auto childCorners = crt->GetWorldCorners();
    EXPECT_NEAR(childCorners[2].x, 625.0f, 1e-3f);
    EXPECT_NEAR(childCorners[2].y, 705.0f, 1e-3f);

    // The screen grows: stretched rectangles follow.
    Screen::SetSize(1000, 500);
    harness->Step();
    // Half of 1000 less 20 is 480. The panel's right edge is then at 490 and the child, 5 to its
    // left, ends at 485.
    EXPECT_FLOAT_EQ(rt->rect().width, 480.0f);
    EXPECT_NEAR(crt->GetWorldCorners()[2].x, 485.0f, 1e-3f);
}

// A frame carries a write to either position over to the other one. Depth has no counterpart in
// anchoredPosition and belongs to the transform alone.
TEST_F(UiTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = DefaultControls::CreateCanvas("Board", RenderMode::WorldSpace);
    canvas->GetComponent<RectTransform>()->sizeDelta = {10.0f, 10.0f};
    GameObject* key = DefaultControls::CreateUIObject("Key", canvas->gameObject());
    auto* rt = key->GetComponent<RectTransform>();
    rt->anchoredPosition = {1.0f, 2.0f};
    harness->Step();
    EXPECT_EQ(key->transform()->localPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    key->transform()->SetLocalPosition({-3.0f, 0.5f, 0.25f});
    harness->Step();
    EXPECT_EQ(rt->anchoredPosition, (Vector2{-3.0f, 0.5f}));
    EXPECT_EQ(key->transform()->localPosition(), (Vector3{-3.0f, 0.5f, 0.25f}));
    // Writing x and y through anchoredPosition must leave the depth of 0.25 set above untouched.
    rt->anchoredPosition = {4.0f, 4.0f};
    harness->Step();
    EXPECT_EQ(key->transform()->localPosition(), (Vector3{4.0f, 4.0f, 0.25f}));
}

TEST_F(UiTest, ImageFillCoversTheFilledPart) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    // The sides differ, so a swept angle and the area it covers are in general not the same share.
    Image* image = DefaultControls::CreateImage(canvas->gameObject(), "Reticle", {100.0f, 60.0f});
    image->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, true, 0.3f},
        {Image::FillMethod::Horizontal, Image::Right, true, 0.7f},
        {Image::FillMethod::Vertical, Image::Top, true, 0.5f},
        {Image::FillMethod::Radial360, Image::Top360, true, 0.25f},
        {Image::FillMethod::Radial360, Image::Bottom360, false, 0.5f},
        {Image::FillMethod::Radial360, Image::Left360, true, 0.75f},
        {Image::FillMethod::Radial360, Image::Right360, true, 0.1f},
        {Image::FillMethod::Radial180, Image::Bottom180, true, 0.5f},
        {Image::FillMethod::Radial90, Image::BottomLeft, false, 0.5f},
        {Image::FillMethod::Radial360, Image::Top360, true, 1.0f},
        {Image::FillMethod::Radial360, Image::Top360, true, 0.0f},
    };
    // One image goes through the cases in turn, so a case sets method, origin, direction and
    // amount; a setting left out would be inherited from the case before.
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                     " amount " + std::to_string(c.amount));
        // FilledFraction calls PopulateMesh itself, so the new settings show without stepping a
        // frame.
        float fraction = FilledFraction(image);
        // The radial fills sweep an angle, not an area; over a square or half of one the two agree at
        // halves and quarters, elsewhere the swept area is what counts.
        if (c.method == Image::FillMethod::Horizontal || c.method == Image::FillMethod::Vertical ||
            c.amount == 0.0f || c.amount == 1.0f) {
            // Straight fills cut the area in proportion: 0.3 of 100 x 60 is 30 x 60, or 1800 of
            // 6000. Amounts 0 and 1 must be exact for the radial methods too.
            EXPECT_NEAR(fraction, c.amount, 1e-4f);
        } else {
            // A tenth of a turn from the middle of the right edge shows the gap: 36 degrees
            // clockwise cover about 881 of 6000 square units, 0.147 rather than 0.1. The check
            // therefore asks just for a partial fill.
            EXPECT_GT(fraction, 0.0f);
            EXPECT_LT(fraction, 1.0f);
        }
    }
}

// A quarter turn that starts at the middle of an edge covers one 40 x 40 quadrant of the 80 x 80
// square, so here area and amount agree exactly.
TEST_F(UiTest, RadialFillOfAQuarterCoversOneQuadrantOfASquareReticle) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* reticle = DefaultControls::CreateImage(canvas->gameObject(), "Reticle", {80.0f, 80.0f});
    reticle->type = Image::Type::Filled;
    reticle->fillMethod = Image::FillMethod::Radial360;
    reticle->SetFillAmount(0.25f);
    struct Case {
        int origin;
        bool clockwise;
        Vector2 quadrant;  // sign of the filled quadrant's centre
    };
    const Case cases[] = {
        {Image::Top360, true, {1, 1}},       // from twelve o'clock to three
        {Image::Top360, false, {-1, 1}},     // from twelve o'clock to nine
        {Image::Bottom360, true, {-1, -1}},  // from six o'clock to nine
        {Image::Right360, true, {1, -1}},
        {Image::Left360, true, {-1, 1}},
    };
    for (const Case& c : cases) {
        reticle->fillOrigin = c.origin;
        reticle->fillClockwise = c.clockwise;
        SCOPED_TRACE("origin " + std::to_string(c.origin) + (c.clockwise ? " clockwise" : " counter-clockwise"));
        EXPECT_NEAR(FilledFraction(reticle), 0.25f, 1e-4f);
        Vector2 centroid = FillCentroid(reticle);
        // The centroid of a full quadrant lies 20 units from the centre along both axes.
        // Multiplying by the expected sign makes both products positive: (-20, 20) with (-1, 1)
        // gives (20, 20). The limit of 10 rejects a fill that straddles an axis.
        EXPECT_GT(centroid.x * c.quadrant.x, 10.0f);
        EXPECT_GT(centroid.y * c.quadrant.y, 10.0f);
    }
    reticle->SetFillAmount(3.0f);  // values outside 0..1 are clamped
    EXPECT_FLOAT_EQ(reticle->fillAmount(), 1.0f);
    reticle->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(reticle->fillAmount(), 0.0f);
    // An amount of 0 must cover nothing, whatever origin and direction the last case left set.
    EXPECT_FLOAT_EQ(FilledFraction(reticle), 0.0f);
}

TEST_F(UiTest, SpriteRectangleGivesTheTextureCoordinates) {
    Canvas* canvas = DefaultControls::CreateCanvas("Overlay", RenderMode::ScreenSpaceOverlay);
    Image* image = DefaultControls::CreateImage(canvas->gameObject(), "Thumb", {100.0f, 100.0f});
    auto texture = Texture2D::Create(512, 256);
    // The sprite takes the left 256 of 512 texels across and the full 256 texels of height, so u
    // ends at 256 / 512 = 0.5 and v at 1.
    image->sprite = Sprite::Create(texture, Rect{0, 0, 256, 256});
    VertexHelper helper;
    image->PopulateMesh(helper);
    // An image left at its default type is one quad whose triangles share four corners.
    ASSERT_EQ(helper.vertices.size(), 4u);
    float maxU = 0, maxV = 0;
    for (const UIVertex& v : helper.vertices) {
        maxU = std::max(maxU, v.uv.x);
        maxV = std::max(maxV, v.uv.y);
    }
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    EXPECT_FLOAT_EQ(maxV, 1.0f);
    EXPECT_EQ(image->mainTexture(), texture);
}

// LayoutText works from a font, settings and a box, so these tests need no canvas. One settings
// object is reused throughout, and the later parts depend on the alignment and overflow set before
// them.
TEST(TextLayout, LinesWrapAndAlign) {
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    TextSettings settings;
    settings.font = font;
    settings.fontSize = 16;
    settings.alignment = TextAnchor::UpperLeft;
    TextLayout one = LayoutText("Release date", settings, {0, 0}, {1000, 100});
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(one.glyphs.size(), 11u);  // the blank has no quad

    TextLayout two = LayoutText("first\nsecond", settings, {0, 0}, {1000, 100});
    EXPECT_EQ(two.lineCount, 2);
    TextLayout wrapped = LayoutText("a fairly long description of a protein", settings, {0, 0}, {120, 400});
    // The number of lines depends on the font's glyph widths, so the test asks for more than two
    // and for a width within the box's 120.
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.width, 120.0f);
    // One unit of slack, as a glyph's quad may reach slightly past the measured line.
    for (const GlyphQuad& quad : wrapped.glyphs) EXPECT_LE(quad.max.x, 121.0f);

    // With Overflow the box's width no longer breaks lines, so the text that wrapped above stays
    // on one.
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(LayoutText("a fairly long description of a protein", settings, {0, 0}, {120, 400}).lineCount, 1);

    // Truncation keeps only whole lines.
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    // The box is two and a half lines high: two lines fit, and the third would be cut through the
    // middle, so it is dropped along with the fourth.
    TextLayout cut = LayoutText("1\n2\n3\n4", settings, {0, 0}, {100, font->Metrics(16).lineHeight * 2.5f});
    EXPECT_EQ(cut.lineCount, 2);

    settings.alignment = TextAnchor::MiddleCenter;
    TextLayout centred = LayoutText("Ab", settings, {0, 0}, {200, 100});
    // The extremes start far outside the box. With no glyphs they would stay at 1e9 and -1e9 and
    // average 0, which fails the check against 100.
    float left = 1e9f, right = -1e9f;
    for (const GlyphQuad& q : centred.glyphs) {
        left = std::min(left, q.min.x);
        right = std::max(right, q.max.x);
    }
    EXPECT_NEAR((left + right) * 0.5f, 100.0f, 3.0f);
    settings.alignment = TextAnchor::LowerRight;
    TextLayout corner = LayoutText("Ab", settings, {0, 0}, {200, 100});
    // Both letters at size 16 have to fit in the last 50 of the box's 200 units.
    for (const GlyphQuad& q : corner.glyphs) EXPECT_GE(q.min.x, 150.0f);
}

TEST(TextLayout, Utf8WithAccentsAndBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Año Ñ é"), (std::u32string{U'A', U'ñ', U'o', U' ', U'Ñ', U' ', U'é'}));
    // The lead byte C3 promises one more byte, but b is not a continuation: the lead becomes
    // U+FFFD and b survives. The literal is split because b is also a hex digit and would be taken
    // into the escape.
    EXPECT_EQ(DecodeUtf8(std::string("a\xC3") + "b"), (std::u32string{U'a', 0xFFFD, U'b'}));
    // A four-byte sequence cut off after three bytes gives one replacement per byte, while the
    // pair below is replaced as a whole.
    EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98"), (std::u32string{0xFFFD, 0xFFFD, 0xFFFD}));
    // C0 AF would decode to 2F, a slash, which fits in one byte; UTF-8 forbids the longer form.
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), (std::u32string{0xFFFD}));  // overlong
    // These characters take one, two, two, three and four bytes, so every UTF-8 sequence length
    // goes through both directions.
    for (char32_t c : {U'a', U'é', U'Ñ', U'€', char32_t(0x1F600)}) EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::u32string(1, c));

    Font* font = Font::Default();
    ASSERT_NE(font, nullptr);
    // This reference is read again after Glyph has been called for another character, so it relies
    // on that call leaving the entry in place.
    const GlyphInfo& accented = font->Glyph(U'Ñ', 20);
    EXPECT_TRUE(accented.valid);
    EXPECT_GT(accented.atlasHeight, font->Glyph(U'N', 20).atlasHeight);  // the tilde adds height
}

TEST(TextLayout, AtlasGrowsForManyGlyphsAndKeepsUvsValid) {
    // The test owns this font, so the growth of its atlas does not touch the shared default font.
    std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    const std::uint64_t generation = font->layoutGeneration();
    // Five sizes times the 58 characters from A to z make 290 glyphs.
    for (int size = 30; size < 80; size += 10)
        for (char32_t c = U'A'; c <= U'z'; ++c) font->Glyph(c, size);
    EXPECT_GT(font->atlasHeight(), 512);
    // Growth changes the height that v coordinates are relative to. The generation has to rise
    // with it, so that a layout made earlier can be told from a current one.
    EXPECT_GT(font->layoutGeneration(), generation);
    TextSettings settings;
    // The settings hold a plain pointer, so the font must outlive their use.
    settings.font = font.get();
    settings.fontSize = 70;
    TextLayout layout = LayoutText("Wz", settings, {0, 0}, {500, 200});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    for (const GlyphQuad& q : layout.glyphs) {
        EXPECT_GE(q.uvMin.y, 0.0f);
        // A v divided by an outdated height could leave the range: row 600 over 512 is about 1.17,
        // over 1024 about 0.59.
        EXPECT_LE(q.uvMax.y, 1.0f);
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
    }
}

TEST(TextLayout, MissingFontFileIsLogged) {
    // Must exist before Load runs in order to catch the message.
    LogCapture log;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST_F(UiTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
    // With the camera moved and turned, a canvas that ignored its position or its rotation would
    // miss the expected screen corner.
    camera->transform()->SetPositionAndRotation({1.0f, 2.0f, 3.0f}, Euler(0.0f, 30.0f, 0.0f));
    Canvas* canvas = DefaultControls::CreateCanvas("Hud", RenderMode::ScreenSpaceCamera);
    canvas->worldCamera = Ref<Camera>(camera);
    canvas->planeDistance = 5.0f;
    Image* corner = DefaultControls::CreateImage(canvas->gameObject(), "Corner", {100.0f, 100.0f});
    corner->GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    harness->Step();
    // The upper right corner of the image is the upper right corner of the screen.
    Vector3 screen = camera->WorldToScreenPoint(corner->rectTransform()->GetWorldCorners()[2]);
    EXPECT_NEAR(screen.x, 1280.0f, 0.5f);
    EXPECT_NEAR(screen.y, 720.0f, 0.5f);
    // The third component is the depth in front of the camera, which has to equal planeDistance.
    EXPECT_NEAR(screen.z, 5.0f, 1e-3f);
    // And the pointer there hits it.
    Events log;
    corner->gameObject()->AddComponent<PointerLog>(&log);
    // The image's centre, 50 in from the right and top edges of the 1280 x 720 screen.
    PointAt({1230.0f, 670.0f});
    EXPECT_EQ(log, (Events{"enter Corner"}));
}
