#pragma once
// Dode's body falling in his defeat: it lands with a thud and passes out.
#include <string>

#include "engine/scene/component.h"

namespace zz {

class DodeFalling : public Component {
 public:
  static constexpr int kThudSound = 14;
  std::string animPassout = "Dode Passout";
  int landings = 0;  // the first one counts

  void OnTriggerEnter(const Contact& contact) override;
  void OnCollisionEnter(const Contact& contact) override;

 private:
  void Land(const Contact& contact);
};

}  // namespace zz
