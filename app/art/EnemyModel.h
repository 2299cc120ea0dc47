// Enemy models made of parts (body ellipses, eyes, horns, limbs, wings...) grouped into layers that
// the renderer moves separately, and the pose of each clip at a given time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/Pixmap.h"
#include "art/Recipe.h"

namespace tenfold::art {

struct EnemyPart {
    std::string shape;         // ellipse, eye, horn, limb, polygon, mouth, wing, spikes
    std::string group;         // body, head, armL, armR, wingL, wingR, tail, eyes, shadow
    std::vector<double> a, b;  // main point(s): centre / from, radii / to
    std::vector<std::vector<double>> points;
    double width = 10, rotation = 0;
    int count = 0;
    Rgba color, accent;
    bool outline = true;
    bool smooth = false;  // polygons: a rounded outline through the midpoints of the edges
};

// Consecutive parts of the same group, painted into one picture and moved together.
struct EnemyLayer {
    std::string group;
    std::vector<EnemyPart> parts;
    double pivotX = 0, pivotY = 0;  // model units
};

struct EnemyModel {
    std::string id;
    double width = 200, height = 220;  // model units; the feet stand at the bottom centre
    double scale = 1;                  // size on screen relative to the others
    bool floating = false;
    bool boss = false;
    std::vector<double> iconBox;  // x, y, w, h of the face, for the enemy's small picture
    std::vector<EnemyLayer> layers;

    static EnemyModel fromRecipe(const Recipe& recipe);
};

// Paints one layer at scale pixels per model unit, cropped to its content.
Pixmap paintEnemyLayer(const EnemyModel& model, std::size_t layer, double scale);
// The whole model at rest, fitted into a w x h picture around its icon box.
Pixmap paintEnemyIcon(const EnemyModel& model, int w, int h);

// Where a layer is drawn: an affine map from model units to the enemy's own frame, plus tint.
struct LayerPose {
    double m[6] = {1, 0, 0, 1, 0, 0};  // x' = m0 x + m2 y + m4, y' = m1 x + m3 y + m5
    double alpha = 1;
    double flash = 0;  // white overlay 0..1
};

struct ClipState {
    std::string clip;
    double time = 0;    // seconds since the clip started
    double length = 1;  // the clip's length
    bool looping = false;
    double realTime = 0;  // wall clock, for blinking and other life that never stops
};

LayerPose poseOf(const EnemyModel& model, const EnemyLayer& layer, const ClipState& state);

}  // namespace tenfold::art
