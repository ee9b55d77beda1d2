#pragma once

// Tuning constants and the physics layer masks the scene content puts its objects on.
class Const {
public:
    Const() = delete;

    static constexpr int MaxLV = 6;                  // a house of this level never merges
    static constexpr int MaxTrackLV = 300;           // the highest level content may give a track
    static constexpr float MergeMoveTime = 0.15f;    // s, each merging house onto the target
    static constexpr float MoveTime = 0.05f;         // s, a released house onto its block
    static constexpr float BackTime = 0.2f;          // s, a released house back where it was
    static constexpr float Area2UnlockPrice = 30000; // opening the second area
    static constexpr float DefaultRewardTime = 3;    // s, base income interval of a block

    static constexpr int CamPlane = 1 << 6;   // the invisible drag plane
    static constexpr int Block = 1 << 7;      // blocks
    static constexpr int BirthPlace = 1 << 8; // spawn slots
    static constexpr int House = 1 << 9;      // houses
    static constexpr int Trash = 1 << 10;     // the trash target

    static constexpr int LV2 = 60;  // bought houses after which purchases deliver level 2
    static constexpr int LV3 = 120; // ... and level 3
};
