#pragma once
// The stage manager: owns the fish registry (every fish on screen) and the
// shark and squid lists that the kill items drain.
#include "engine/core/GameObject.h"
#include "game/fish/RegistryList.h"

namespace reef {

class FishManage final : public eng::Behaviour<FishManage> {
public:
  enum class stastus { normal = 0, bonus = 1 };

  eng::ObjectHandle Normal;
  eng::ObjectHandle Bonus;
  eng::ObjectHandle wave;
  eng::ObjectHandle effwave;
  stastus _stt = stastus::normal;
  static FishManage* Instance;
  RegistryList _FishMange;
  RegistryList _CaMapManage;
  RegistryList _MucManager;
  bool _checkTimeBonus = false;

  void onStart() override;
  void update() override;
  void onDestroy() override;

  /// Starts the switch to the bonus stage: both roots off, a wave sweeps the sea.
  void ChangeToBonus();
  /// The wave has left the screen: the bonus stage opens.
  void BonusTime();
  /// Shows the wave's effect (run 0.2 s after the switch).
  void activeeffwave();
  /// Arms the end-of-bonus test (run 2 s after the bonus stage opens).
  void encheck();
};

}  // namespace reef
