#include "core/DataContral.h"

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
