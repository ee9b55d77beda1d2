#include "core/DataContral.h"

#include "core/SaveKeys.h"
#include "platform/SaveStore.h"

using engine::SaveStore;

float DataContral::Money = 0;
bool DataContral::ShowTutorial = false;
int DataContral::WorldUnlockLv = 0;
int DataContral::CurrentAreaIndex = 0;
int DataContral::IncomeLV = 0;
int DataContral::NumLV = 0;
int DataContral::SpeedLV = 0;
BaseItemData DataContral::IncomeItemData{BaseItemData::IncomeID};
BaseItemData DataContral::NumItemData{BaseItemData::NumID};
BaseItemData DataContral::SpeedItemData{BaseItemData::SpeedID};
int DataContral::CreatHouseNum = 0;
int DataContral::NewHouseLV = 0;
int DataContral::MergeNum = 0;

void DataContral::LoadData() {
    Money = SaveStore::LoadFloat(SaveKeys::Money, SaveKeys::DefaultMoney);
    ShowTutorial = SaveStore::LoadBool(SaveKeys::ShowTutorial, SaveKeys::DefaultShowTutorial);
    WorldUnlockLv = SaveStore::LoadInt(SaveKeys::WorldUnlockLv, SaveKeys::DefaultWorldUnlockLv);
    CurrentAreaIndex =
        SaveStore::LoadInt(SaveKeys::CurrentAreaIndex, SaveKeys::DefaultCurrentAreaIndex);
    IncomeLV = SaveStore::LoadInt(SaveKeys::IncomeLV, SaveKeys::DefaultTrackLV);
    NumLV = SaveStore::LoadInt(SaveKeys::NumLV, SaveKeys::DefaultTrackLV);
    SpeedLV = SaveStore::LoadInt(SaveKeys::SpeedLV, SaveKeys::DefaultTrackLV);
    IncomeItemData = BaseItemData(BaseItemData::IncomeID);
    NumItemData = BaseItemData(BaseItemData::NumID);
    SpeedItemData = BaseItemData(BaseItemData::SpeedID);
    CreatHouseNum = SaveStore::LoadInt(SaveKeys::CreatHouseNum, SaveKeys::DefaultCreatHouseNum);
    NewHouseLV = SaveStore::LoadInt(SaveKeys::NewHouseLV, SaveKeys::DefaultNewHouseLV);
    MergeNum = SaveStore::LoadInt(SaveKeys::MergeNum, SaveKeys::DefaultMergeNum);
}

void DataContral::SaveData() {
    // Joins the game controller's batch when it runs inside one.
    SaveStore::Batch batch;
    SaveStore::SaveFloat(SaveKeys::Money, Money);
    SaveStore::SaveBool(SaveKeys::ShowTutorial, ShowTutorial);
    SaveStore::SaveInt(SaveKeys::WorldUnlockLv, WorldUnlockLv);
    SaveStore::SaveInt(SaveKeys::CurrentAreaIndex, CurrentAreaIndex);
    SaveStore::SaveInt(SaveKeys::IncomeLV, IncomeLV);
    SaveStore::SaveInt(SaveKeys::NumLV, NumLV);
    SaveStore::SaveInt(SaveKeys::SpeedLV, SpeedLV);
    SaveStore::SaveInt(SaveKeys::CreatHouseNum, CreatHouseNum);
    SaveStore::SaveInt(SaveKeys::NewHouseLV, NewHouseLV);
    SaveStore::SaveInt(SaveKeys::MergeNum, MergeNum);
    batch.Commit();
}
