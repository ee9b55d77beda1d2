/*
 * Lays out a grid of plots under one parent, row by row, giving each the children and components
 * the board code expects.
 */
#include "BenchPlots.h"

#include "board/BaseBlock.h"
#include "platform/interface/TextWidget.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

std::string BenchPlots::Name(int row, int column) {
    return "B" + std::to_string(row) + "_" + std::to_string(column);
}

void BenchPlots::Add(engine::GameObject& blocks, int rows, int columns) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            engine::GameObject& block = blocks.CreateChild(Name(r, c));
            // Columns run along x and rows along negative z: row 2, column 3 lands at (3, 0, -2).
            block.SetLocalPosition({static_cast<float>(c), 0.0f, -static_cast<float>(r)});
            block.SetLayer(7);
            block.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.2f, 1.0f});
            block.AddComponent<BaseBlock>();
            block.CreateChild("Lock").CreateChild("Num").AddComponent<engine::TextWidget>();
            block.CreateChild("Unlock");
        }
}
