/*
 * Registers five board component classes with the engine, each under a string equal to its class
 * name. Content refers to a component by that string, so renaming a class must not change it.
 */
#include "board/BoardKinds.h"

#include "board/BaseBlock.h"
#include "board/BaseHouse.h"
#include "board/BirthPlace.h"
#include "board/BlockArea.h"
#include "board/BuffBlock.h"
#include "platform/content/ComponentKinds.h"

void RegisterBoardKinds() {
    engine::ComponentKinds::Register<BaseBlock>("BaseBlock");
    engine::ComponentKinds::Register<BaseHouse>("BaseHouse");
    engine::ComponentKinds::Register<BirthPlace>("BirthPlace");
    engine::ComponentKinds::Register<BlockArea>("BlockArea");
    engine::ComponentKinds::Register<BuffBlock>("BuffBlock");
}
