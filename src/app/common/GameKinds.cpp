/*
 * Gathers the registration functions of the seven game folders behind one call, so a host needs no
 * include for each folder.
 */
#include "app/common/GameKinds.h"

#include "ads/AdsKinds.h"
#include "board/BoardKinds.h"
#include "core/CoreKinds.h"
#include "input/InputKinds.h"
#include "support/SupportKinds.h"
#include "tutorial/TutorialKinds.h"
#include "ui/UiKinds.h"

void RegisterGameKinds() {
    RegisterCoreKinds();
    RegisterBoardKinds();
    RegisterInputKinds();
    RegisterUiKinds();
    RegisterTutorialKinds();
    RegisterAdsKinds();
    RegisterSupportKinds();
}
