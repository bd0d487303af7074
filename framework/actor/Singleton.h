#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace Varnholt {

// A scene-wide component found once and kept: Instance() looks for the first active T in the loaded
// scenes while it has none (never looked, or the one it had was destroyed).
template <class T>
class Singleton : public platform::Component {
public:
    static T* Instance() {
        if (!s_Instance && platform::Engine::exists())
            s_Instance = platform::Engine::current().FindObjectOfType<T>();
        return s_Instance.get();
    }

protected:
    static void SetInstance(T* instance) { s_Instance = instance; }

private:
    static inline platform::Ref<T> s_Instance;
};

}  // namespace Varnholt
