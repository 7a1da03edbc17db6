/* DrovaCore.h compiled as C: every declaration and function pointer type must be plain C. */
#include "DrovaCore.h"

DrovaSetupFn setupFn = Setup;
DrovaNewGameFn newGameFn = NewGame;
DrovaResetGameFn resetGameFn = ResetGame;
DrovaLoadGameFn loadGameFn = LoadGame;
DrovaSaveGameFn saveGameFn = SaveGame;
DrovaProcessTurnFn processTurnFn = ProcessTurn;
DrovaGenZoneInfoFn genZoneInfoFn = GenZoneInfo;
DrovaGetSettingFn getSettingFn = GetSetting;
DrovaSetSettingFn setSettingFn = SetSetting;
DrovaGetSaveGamePathFn getSaveGamePathFn = GetSaveGamePath;
DrovaGetDataPathFn getDataPathFn = GetDataPath;
DrovaGetPlayerTemplateFn getPlayerTemplateFn = GetPlayerTemplate;
