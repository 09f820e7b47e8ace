#pragma once

// One plain object of type T, made on first use and kept for the run. Managers in the scene use MonoSingleton.
template <class T>
class Singleton {
public:
    static T* Instance()
    {
        static T s_Instance;
        return &s_Instance;
    }
};
