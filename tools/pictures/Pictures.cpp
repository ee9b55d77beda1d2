/*
 * Paints the game's pictures and icons from simple filled shapes. Catalogue and Icons list a file
 * name, a size and a drawing function for each picture; the function paints onto the canvas it is
 * handed. Later fills cover earlier ones, so the order of calls is the stacking order: shadow,
 * body, shading, details. Most drawings use fixed pixel coordinates that fit just the size given
 * in their entry, while the icons scale themselves to the canvas width.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

using glm::vec2;

// --- money

void DrawCoin(PictureCanvas& c) {
    const vec2 centre(64, 64);
    c.Fill(Circle(centre + vec2(0, -3), 60), Hex("#00000030"));
    c.Fill(Circle(centre, 60), Hex("#C7820E"));
    // The face is 4 smaller than the rim and sits 3 higher. That leaves 7 pixels of dark rim below
    // it (4 to 11) and 1 above (123 to 124), which reads as the coin's thickness.
    c.Fill(Circle(centre + vec2(0, 3), 56), Vertical(8, Hex("#F2A516"), 120, Hex("#FFD95A")));
    // A circle minus a smaller one with the same centre leaves a ring, here 5 pixels wide.
    c.Fill(Minus(Circle(centre + vec2(0, 3), 44), Circle(centre + vec2(0, 3), 39)), Hex("#E0951A"));
    const Shape star = Star(centre + vec2(0, 3), 27, 11.5f, 5);
    c.Shadow(star, vec2(0, -3), Hex("#C7820E"));
    c.Fill(star, Vertical(40, Hex("#FFE680"), 92, Hex("#FFF6C8")));
    // Clipped to the face so that the gloss cannot spill onto the rim.
    c.Fill(Within(Ellipse(centre + vec2(-20, 30), vec2(20, 11)), Circle(centre + vec2(0, 3), 56)),
           Hex("#FFFFFF55"));
}

// --- small marks of the main panel

void DrawFlag(PictureCanvas& c) {
    c.Fill(Ellipse(vec2(30, 8), vec2(18, 5)), Hex("#00000030"));
    c.Fill(Capsule({22, 8}, {22, 118}, 4), Hex("#E9EEF2"));
    c.Fill(Circle({22, 118}, 6), Hex("#FFD95A"));
    // The outline must run once around the cloth: down the pole side, along the lower edge to the
    // right, then back along the upper edge. Adding the upper curve from left to right would make
    // the outline cross itself. The curves include their ends, so the two pole corners occur
    // twice, which adds edges without length.
    std::vector<vec2> cloth = {{26, 112}, {26, 62}};
    for (const vec2 p : Curve({26, 62}, {70, 84}, {118, 66}, 16))
        cloth.push_back(p);
    for (const vec2 p : Curve({118, 112}, {70, 132}, {26, 112}, 16))
        cloth.push_back(p);
    c.Fill(Polygon(cloth), Vertical(60, Hex("#D8343A"), 124, Hex("#FF5A5A")));
    c.Fill(Star({66, 92}, 15, 6.5f, 5), Hex("#FFFFFF"));
}

void DrawHouse(PictureCanvas& c) {
    c.Fill(RoundRect({26, 10}, {102, 70}, 4), Hex("#FFF3DC"));
    c.Fill(RoundRect({70, 10}, {102, 70}, 4), Hex("#EAD8B8"));
    // The roof is one band: three points along its outside, then three back along its inside. At
    // the ridge it is 112 - 94 = 18 thick.
    c.Fill(Polygon({{12, 64}, {64, 112}, {116, 64}, {104, 56}, {64, 94}, {24, 56}}),
           Hex("#E8564A"));
    c.Fill(RoundRect({54, 10}, {74, 40}, 3), Hex("#A0653C"));
    c.Fill(RoundRect({34, 38}, {50, 54}, 2), Hex("#7CC6F2"));
    c.Fill(RoundRect({80, 38}, {96, 54}, 2), Hex("#7CC6F2"));
}

// --- the trash target

void DrawBin(PictureCanvas& c, Colour body, Colour dark, float lidTurn) {
    c.Fill(Ellipse(vec2(64, 12), vec2(40, 6)), Hex("#00000030"));
    // Wider at the top than at the base: 78 against 64.
    const Shape bin = Polygon({{32, 12}, {96, 12}, {103, 86}, {25, 86}});
    c.Fill(bin, Vertical(12, dark, 86, body));
    for (const float x : {46.0f, 64.0f, 82.0f})
        c.Fill(RoundRect({x - 3.5f, 22}, {x + 3.5f, 76}, 3.5f), Hex("#00000030"));
    c.Fill(RoundRect({22, 84}, {106, 90}, 3), dark);
    // The lid turns about its right end when it opens.
    const vec2 hinge(108, 92);
    auto lid = [&](std::vector<vec2> points) {
        return Polygon(Rotated(std::move(points), hinge, lidTurn));
    };
    c.Fill(lid({{18, 92}, {110, 92}, {110, 104}, {18, 104}}), body);
    c.Fill(lid({{18, 92}, {110, 92}, {110, 96}, {18, 96}}), dark);
    // Outer and inner outline go through the same turn, so the opening stays in place within the
    // handle. It leaves sides of 8 and a top of 6.
    c.Fill(Minus(lid({{48, 103}, {80, 103}, {80, 118}, {48, 118}}),
                 lid({{56, 103}, {72, 103}, {72, 112}, {56, 112}})),
           dark);
}

void DrawTrash(PictureCanvas& c) {
    DrawBin(c, Hex("#9AAAB6"), Hex("#66788A"), 0);
}

void DrawTrashOpen(PictureCanvas& c) {
    DrawBin(c, Hex("#F06A58"), Hex("#B23A2E"), 28);
}

// --- landmarks: a round sky badge with the sea and the building in front

void DrawBadge(PictureCanvas& c, const std::function<void(PictureCanvas&)>& building) {
    const vec2 centre(128, 128);
    const Shape disc = Circle(centre, 122);
    c.Fill(Circle(centre + vec2(0, -4), 124), Hex("#00000028"));
    c.Fill(disc, Vertical(60, Hex("#E9F8FF"), 240, Hex("#86CFFA")));
    c.Fill(Within(Circle(vec2(70, 186), 34), disc), Hex("#FFFFFF60"));
    c.Fill(Within(Ellipse(vec2(196, 176), vec2(30, 12)), disc), Hex("#FFFFFF90"));
    // A plain rectangle cut to the disc gives the sea its round bottom. It ends at y = 66, and the
    // buildings start a little lower, at about 62, so no sky shows beneath them.
    c.Fill(Within(RoundRect({0, 0}, {256, 66}, 0), disc),
           Vertical(6, Hex("#2A74B8"), 66, Hex("#4A9BDB")));
    c.Fill(Within(RoundRect({0, 62}, {256, 66}, 0), disc), Hex("#FFFFFF70"));
    building(c);
    // The ring reaches from 116 to 124 and so hides the disc's edge at 122.
    c.Fill(Minus(Circle(centre, 124), Circle(centre, 116)), Hex("#FFFFFF"));
}

// Vertical window stripes across a block of a building.
void Windows(PictureCanvas& c, vec2 min, vec2 max, float step, Colour colour) {
    // The first stripe lies half a step in, so the margins at both sides match when the width is a
    // multiple of the step. From 74 to 182 with step 9, stripes stand at 78.5, 87.5 and so on to
    // 177.5, 12 in all. They stop 4 short of the block's top and bottom, so a block must be taller
    // than 8.
    for (float x = min.x + step * 0.5f; x < max.x; x += step)
        c.Fill(RoundRect({x - 1.2f, min.y + 4}, {x + 1.2f, max.y - 4}, 1.2f), colour);
}

void DrawEmpireState(PictureCanvas& c) {
    DrawBadge(c, [](PictureCanvas& c) {
        const Colour stone = Hex("#D9CDB4");
        const Colour shade = Hex("#B3A488");
        const Colour window = Hex("#8E7F66");
        struct Step {
            float HalfWidth, Bottom, Top;
        };
        // Blocks narrowing upwards around x = 128. Each starts where the one below ends, so
        // changing one Top means changing the next Bottom as well.
        const Step steps[] = {
            {54, 62, 128}, {40, 128, 170}, {28, 170, 196}, {18, 196, 212}, {10, 212, 224}};
        for (const Step& s : steps) {
            c.Fill(RoundRect({128 - s.HalfWidth, s.Bottom}, {128 + s.HalfWidth, s.Top}, 1), stone);
            // The shaded side starts 35 % of the half width right of the middle: for the lowest
            // block it covers about 147 to 182.
            c.Fill(RoundRect({128 + s.HalfWidth * 0.35f, s.Bottom}, {128 + s.HalfWidth, s.Top}, 1),
                   shade);
            // The topmost block, with a half width of 10, gets no windows.
            if (s.HalfWidth > 15)
                Windows(c, {128 - s.HalfWidth, s.Bottom}, {128 + s.HalfWidth, s.Top}, 9, window);
        }
        c.Fill(Polygon({{122, 224}, {134, 224}, {130, 236}, {126, 236}}), shade);
        // The tip ends at y = 252, the outer edge of the badge's ring, which covers the mast from
        // 244 upwards.
        c.Fill(Capsule({128, 234}, {128, 250}, 2), Hex("#8E7F66"));
    });
}

void DrawStatueOfLiberty(PictureCanvas& c) {
    DrawBadge(c, [](PictureCanvas& c) {
        const Colour green = Hex("#6CC3AA");
        const Colour shade = Hex("#3F9680");
        // Pedestal.
        c.Fill(Polygon({{94, 62}, {162, 62}, {154, 104}, {102, 104}}), Hex("#D9CDB4"));
        c.Fill(Polygon({{136, 62}, {162, 62}, {154, 104}, {136, 104}}), Hex("#B3A488"));
        c.Fill(RoundRect({96, 104}, {160, 112}, 2), Hex("#C4B597"));
        // Robe, head and crown.
        c.Fill(Polygon({{106, 112}, {150, 112}, {142, 170}, {114, 170}}), green);
        c.Fill(Polygon({{130, 112}, {150, 112}, {142, 170}, {130, 170}}), shade);
        c.Fill(Capsule({118, 168}, {138, 168}, 6), green);
        c.Fill(Circle({128, 184}, 11), green);
        // Five spikes, turned by -50, -25, 0, 25 and 50 degrees about the centre of the head.
        // Their base is 8 above that centre, inside the head's radius of 11, so no gap opens
        // between them.
        for (int i = 0; i < 5; ++i) {
            const float turn = -50.0f + 25.0f * static_cast<float>(i);
            c.Fill(Polygon(Rotated({{125.5f, 192}, {130.5f, 192}, {128, 206}}, {128, 184}, turn)),
                   green);
        }
        // Tablet arm and torch arm.
        c.Fill(Polygon({{104, 138}, {116, 132}, {122, 156}, {110, 162}}), shade);
        c.Fill(Capsule({140, 166}, {156, 214}, 6), green);
        c.Fill(Polygon({{150, 214}, {163, 214}, {160, 224}, {153, 224}}), Hex("#C7A23A"));
        // The larger flame comes first and the bright core over it.
        c.Fill(Ellipse({156.5f, 233}, {7, 11}), Hex("#FF9F2E"));
        c.Fill(Ellipse({156.5f, 231}, {3.5f, 6}), Hex("#FFE36B"));
    });
}

void DrawBurjAlArab(PictureCanvas& c) {
    DrawBadge(c, [](PictureCanvas& c) {
        c.Fill(Ellipse({128, 64}, {58, 9}), Hex("#F2D9A0"));
        // The sail: straight along the mast, bellied towards the sea.
        std::vector<vec2> sail = {{98, 66}, {98, 232}};
        // A quadratic curve does not reach its middle point. Halfway along, this one is at x =
        // 0.25 * 104 + 0.5 * 196 + 0.25 * 156 = 163, well short of 196.
        for (const vec2 p : Curve({104, 232}, {196, 150}, {156, 66}, 24))
            sail.push_back(p);
        c.Fill(Polygon(sail), Vertical(66, Hex("#DDE6EE"), 232, Hex("#FFFFFF")));
        std::vector<vec2> inner = {{104, 70}, {104, 222}};
        for (const vec2 p : Curve({108, 222}, {180, 150}, {148, 70}, 24))
            inner.push_back(p);
        const Shape sailInside = Polygon(inner);
        // Ten floor lines, from y = 84 to 210. They are drawn wider than the building and cut to
        // the inner outline, so they follow its curve without widths of their own.
        for (float y = 84; y < 222; y += 14)
            c.Fill(Within(RoundRect({96, y}, {200, y + 2}, 1), sailInside), Hex("#B9C9D6"));
        c.Fill(Capsule({96, 66}, {96, 246}, 3.5f), Hex("#C9D4DD"));
        c.Fill(Capsule({100, 150}, {172, 154}, 2), Hex("#C9D4DD"));
        c.Fill(Ellipse({176, 156}, {15, 4.5f}), Hex("#E8565A"));
    });
}

void DrawBurjKhalifa(PictureCanvas& c) {
    DrawBadge(c, [](PictureCanvas& c) {
        const Colour glass = Hex("#BCD2E4");
        const Colour shade = Hex("#86A3BC");
        struct Tier {
            float Left, Right, Bottom, Top;
        };
        const Tier tiers[] = {{96, 164, 62, 104},   {102, 158, 104, 140}, {108, 152, 140, 172},
                              {113, 146, 172, 198}, {118, 140, 198, 218}, {122, 135, 218, 232}};
        // The middle is worked out for each tier because it moves: 130 for the lower three, then
        // 129.5, 129 and 128.5, where the spire stands. The shade starts 4 right of it and the
        // light strip spans 2 left to 1 right of it.
        for (const Tier& t : tiers) {
            c.Fill(RoundRect({t.Left, t.Bottom}, {t.Right, t.Top}, 1), glass);
            c.Fill(RoundRect({(t.Left + t.Right) * 0.5f + 4, t.Bottom}, {t.Right, t.Top}, 1),
                   shade);
            c.Fill(RoundRect({(t.Left + t.Right) * 0.5f - 2, t.Bottom + 3},
                             {(t.Left + t.Right) * 0.5f + 1, t.Top - 3}, 1.5f),
                   Hex("#FFFFFFA0"));
        }
        c.Fill(Polygon({{124, 232}, {133, 232}, {129.5f, 252}, {127.5f, 252}}), shade);
    });
}

// --- interface shapes: white, so that an image's colour tints them

void DrawButton(PictureCanvas& c) {
    // The grey shape is 10 lower than the face painted over it, so it shows as a 10 pixel edge
    // along the bottom.
    c.Fill(RoundRect({0, 0}, {214, 190}, 30), Hex("#B8B8B8"));
    c.Fill(RoundRect({0, 10}, {214, 200}, 30), Vertical(10, Hex("#E6E6E6"), 200, Hex("#FFFFFF")));
    c.Fill(RoundRect({14, 150}, {200, 190}, 20), Hex("#FFFFFF66"));
}

void DrawCard(PictureCanvas& c) {
    c.Fill(RoundRect({0, 0}, {256, 256}, 40), Hex("#FFFFFF"));
}

// Rounded boxes drawn at the shape they are shown at, so their corners stay round.
void DrawPanel(PictureCanvas& c) {
    c.Fill(RoundRect({0, 0}, {310, 430}, 40), Hex("#FFFFFF"));
}

void DrawBar(PictureCanvas& c) {
    c.Fill(RoundRect({0, 0}, {348, 128}, 28), Hex("#FFFFFF"));
}

void DrawPill(PictureCanvas& c) {
    // The radius is half the height, so the ends are half circles.
    c.Fill(RoundRect({0, 0}, {256, 80}, 40), Hex("#FFFFFF"));
}

// The settings button: a white gear of eight teeth on a round back of the heads-up line's blue.
void DrawGear(PictureCanvas& c) {
    const vec2 centre{64, 64};
    c.Fill(Circle(centre, 62), Hex("#0F2D4ACC"));
    // Each tooth: its top at the outer radius, then the gap to the next at the inner one.
    constexpr int kTeeth = 8;
    constexpr float kStep = 6.2831853f / kTeeth;
    // Angles are fractions of one tooth's step of 45 degrees. The top spans -0.2 to 0.2 and the
    // gap 0.3 to 0.7; the next tooth begins at 0.8. Each flank thus takes 0.1 of a step, or 4.5
    // degrees, and top and gap take 18 each.
    const std::pair<float, float> corners[] = {{-0.2f, 45}, {0.2f, 45}, {0.3f, 34}, {0.7f, 34}};
    std::vector<vec2> outline;
    for (int tooth = 0; tooth < kTeeth; ++tooth)
        for (const auto& [at, radius] : corners) {
            const float turn = (tooth + at) * kStep;
            outline.push_back(centre + radius * vec2(std::cos(turn), std::sin(turn)));
        }
    // The hole is cut out of the gear, not painted, so the blue back shows through it.
    c.Fill(Minus(Polygon(outline), Circle(centre, 14)), Hex("#FFFFFF"));
}

// --- the tutorial's hands: a pointing hand, fingertip at the top; the dragging one presses

void DrawHand(PictureCanvas& c, bool pressing) {
    const Colour ink = Hex("#22303F");
    const Paint skin = Vertical(16, Hex("#E4EAF2"), 124, Hex("#FFFFFF"));
    const vec2 tip(46, 120);
    // The rings are painted before the hand, so the finger covers the part of them that lies under
    // it.
    if (pressing) {
        c.Fill(Minus(Circle(tip, 7 + 1), Circle(tip, 4)), Hex("#FFD24A"));
        c.Fill(Minus(Circle(tip + vec2(0, -4), 24), Circle(tip + vec2(0, -4), 19)),
               Hex("#FFD24AC0"));
    }
    // Each part grown by the outline's width first, in ink, then filled.
    struct Part {
        std::function<Shape(float)> At;
    };
    // Each entry gives a part's shape with its radius grown by g. The finger's capsule ends 12
    // below tip and has a radius of 12, so at g = 0 it reaches exactly to tip and with the outline
    // to 124.
    const Part parts[] = {
        {[](float g) {
            return RoundRect({34 - g, 20 - g}, {104 + g, 76 + g}, 20 + g);
        }},
        {[](float g) {
            return Capsule({36, 48}, {20, 68}, 10 + g);
        }},
        {[](float g) {
            return Circle({66, 74}, 11 + g);
        }},
        {[](float g) {
            return Circle({84, 71}, 10 + g);
        }},
        {[](float g) {
            return Circle({98, 64}, 9 + g);
        }},
        {[tip](float g) {
            return Capsule({46, 62}, tip - vec2(0, 12), 12 + g);
        }},
    };
    c.Fill(Moved(parts[0].At(4), vec2(3, -4)), Hex("#00000030"));
    // All parts are inked before any is filled. Inking and filling them one by one would leave
    // outlines where the parts overlap; this way just the outer contour of the whole hand remains.
    for (const Part& part : parts)
        c.Fill(part.At(4), ink);
    for (const Part& part : parts)
        c.Fill(part.At(0), skin);
    c.Fill(RoundRect({40, 96}, {52, 110}, 5), Hex("#F4DCE3"));
    // The cuff comes last and hides the lower end of the palm.
    c.Fill(RoundRect({38, 0}, {106, 24}, 6), ink);
    c.Fill(RoundRect({42, 0}, {102, 20}, 4), Vertical(0, Hex("#255AAE"), 20, Hex("#3C7FE0")));
}

void DrawPointingHand(PictureCanvas& c) {
    DrawHand(c, false);
}

void DrawDraggingHand(PictureCanvas& c) {
    DrawHand(c, true);
}

// --- the home-screen icon: a house on an island in the sea under the sun

// Where the icon's drawing (a 512-unit square, y up) lands on a canvas: drawn whole, or shrunk
// towards the middle so that a launcher's mask (a circle or squircle as small as 80 % of the
// side) leaves all of it.
struct IconFrame {
    vec2 Origin;
    float Scale;
    vec2 At(float x, float y) const { return Origin + vec2(x, y) * Scale; }
    // Lengths take the scale without the origin. Radii go through this and positions through At; a
    // bare number in DrawIconScene would not follow the icon's size.
    float Len(float units) const { return units * Scale; }
};

void DrawIconScene(PictureCanvas& c, const IconFrame& f) {
    c.Fill(Circle(f.At(372, 384), f.Len(62)), Hex("#FFE36B"));
    c.Fill(Circle(f.At(372, 384), f.Len(48)), Hex("#FFD24A"));
    c.Fill(Ellipse(f.At(150, 356), vec2(f.Len(70), f.Len(22))), Hex("#FFFFFFC0"));
    c.Fill(Ellipse(f.At(196, 372), vec2(f.Len(44), f.Len(20))), Hex("#FFFFFFC0"));
    // The island, and its house: walls, a shaded side, the roof, a door and two windows.
    c.Fill(Ellipse(f.At(256, 176), vec2(f.Len(178), f.Len(46))), Hex("#E0BD78"));
    c.Fill(Ellipse(f.At(256, 184), vec2(f.Len(170), f.Len(40))), Hex("#F2D9A0"));
    c.Fill(RoundRect(f.At(166, 170), f.At(346, 296), f.Len(8)), Hex("#FFF3DC"));
    c.Fill(RoundRect(f.At(270, 170), f.At(346, 296), f.Len(8)), Hex("#EAD8B8"));
    c.Fill(Polygon({f.At(134, 284), f.At(256, 396), f.At(378, 284), f.At(352, 266), f.At(256, 354),
                    f.At(160, 266)}),
           Hex("#E8564A"));
    c.Fill(RoundRect(f.At(234, 170), f.At(278, 236), f.Len(6)), Hex("#A0653C"));
    c.Fill(RoundRect(f.At(186, 226), f.At(222, 262), f.Len(4)), Hex("#7CC6F2"));
    c.Fill(RoundRect(f.At(292, 226), f.At(328, 262), f.Len(4)), Hex("#7CC6F2"));
}

// Paints the tile, the sea and then the scene. The canvas must be square, since its width stands
// for both sides. contentScale resizes the scene about the middle and leaves the tile as it is.
void DrawIcon(PictureCanvas& c, bool fullBleed, float contentScale) {
    const float side = static_cast<float>(c.Width());
    const float k = side / 512.0f;
    const Shape tile =
        fullBleed ? RoundRect({0, 0}, {side, side}, 0) : RoundRect({0, 0}, {side, side}, 96 * k);
    c.Fill(tile, Vertical(0, Hex("#E9F8FF"), side, Hex("#74BFF2")));
    // The origin keeps the drawing's middle in the middle of the canvas. At side 512 and scale
    // 0.78 it is 56.32, and 56.32 + 256 * 0.78 = 256. Above scale 1 it turns negative and the
    // drawing grows outwards.
    const IconFrame frame{vec2(side * 0.5f) * (1.0f - contentScale), k * contentScale};
    // The sea fills the bottom whatever the content's scale, so a mask never shows sky below it.
    const float sea = frame.At(0, 150).y;
    c.Fill(Within(RoundRect({0, 0}, {side, sea}, 0), tile),
           Vertical(0, Hex("#2A74B8"), sea, Hex("#4A9BDB")));
    c.Fill(Within(RoundRect({0, sea - 6 * k}, {side, sea}, 0), tile), Hex("#FFFFFF70"));
    DrawIconScene(c, frame);
}

void DrawIconAny(PictureCanvas& c) {
    DrawIcon(c, false, 1.0f);
}

// Full-bleed for masks and for the touch icon, whose corners the system rounds.
void DrawIconMaskable(PictureCanvas& c) {
    // The sun's outer edge is the farthest point, about 235 units from the middle. Shrunk by 0.78
    // that is about 183, inside the 204.8 radius of a circle 80 % of the side across.
    DrawIcon(c, true, 0.78f);
}

void DrawIconTouch(PictureCanvas& c) {
    DrawIcon(c, true, 0.9f);
}

// At 32 pixels only the big shapes read: the whole tile is the picture.
void DrawFavicon(PictureCanvas& c) {
    DrawIcon(c, false, 1.15f);
}

} // namespace

// Built on the first call and kept for the rest of the program, so the reference stays valid. The
// sizes belong to the coordinates in the drawing functions: changing one here without the other
// would cut the picture off or leave an empty margin.
const std::vector<Picture>& Catalogue() {
    static const std::vector<Picture> catalogue = {
        {"coin.png", 128, 128, DrawCoin},
        {"flag.png", 128, 128, DrawFlag},
        {"house.png", 128, 128, DrawHouse},
        {"trash.png", 128, 128, DrawTrash},
        {"trash_open.png", 128, 128, DrawTrashOpen},
        {"landmarks/empire_state_building.png", 256, 256, DrawEmpireState},
        {"landmarks/statue_of_liberty.png", 256, 256, DrawStatueOfLiberty},
        {"landmarks/burj_al_arab_hotel.png", 256, 256, DrawBurjAlArab},
        {"landmarks/burj_khalifa_tower.png", 256, 256, DrawBurjKhalifa},
        {"ui/button.png", 214, 200, DrawButton},
        {"ui/card.png", 256, 256, DrawCard},
        {"ui/pill.png", 256, 80, DrawPill},
        {"ui/panel.png", 310, 430, DrawPanel},
        {"ui/bar.png", 348, 128, DrawBar},
        {"hand_point.png", 128, 128, DrawPointingHand},
        {"hand_drag.png", 128, 128, DrawDraggingHand},
        {"ui/gear.png", 128, 128, DrawGear},
    };
    return catalogue;
}

// These sizes may be changed freely as long as they stay square, because DrawIcon works from the
// canvas width; the same function serves 192 and 512.
const std::vector<Picture>& Icons() {
    static const std::vector<Picture> icons = {
        {"icon-192.png", 192, 192, DrawIconAny},
        {"icon-512.png", 512, 512, DrawIconAny},
        {"icon-maskable-512.png", 512, 512, DrawIconMaskable},
        {"apple-touch-icon.png", 180, 180, DrawIconTouch},
        {"favicon-32.png", 32, 32, DrawFavicon},
    };
    return icons;
}

} // namespace pictures
