// The platform's audio output and capture through SDL2: the output asks for 32-bit float stereo
// at 48000 Hz (accepting the device's rate) and runs the mixer in SDL's audio callback; capture
// asks for 16-bit mono at the requested rate, which SDL converts to.
#include "runner/platform/sdl/audio_device.h"

#include <SDL.h>

#include "runner/platform/audio_output.h"
#include "runner/platform/console.h"

namespace {

// The audio subsystem is started by each device that opens and stopped by each that closes
// (SDL counts them).
bool StartAudioSubsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        dbg_csol->Output("Error: SDL audio could not start: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

class SDLAudioOutput : public PlatformAudioOutput {
public:
    ~SDLAudioOutput() override { Close(); }

    bool Open(const PlatformAudioSpec& wanted, Render render, void* user,
              PlatformAudioSpec* obtained) override {
        Close();
        if (!StartAudioSubsystem()) return false;
        m_started = true;
        m_render = render;
        m_user = user;
        SDL_AudioSpec want{};
        want.freq = wanted.frequency;
        want.format = AUDIO_F32SYS;
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = static_cast<Uint16>(wanted.frames);
        want.callback = Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (m_device == 0) {
            dbg_csol->Output("Error: SDL_OpenAudioDevice failed: %s\n", SDL_GetError());
            Close();
            return false;
        }
        m_channels = have.channels;
        if (obtained != nullptr) {
            obtained->frequency = have.freq;
            obtained->channels = have.channels;
            obtained->frames = have.samples;
        }
        return true;
    }

    bool Start() override {
        if (m_device == 0) return false;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void Stop() override {
        if (m_device != 0) SDL_PauseAudioDevice(m_device, 1);
    }

    void Close() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (m_started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_started = false;
        }
    }

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SDLAudioOutput*>(user);
        int frameBytes = static_cast<int>(sizeof(float)) * (self->m_channels > 0 ? self->m_channels : 1);
        self->m_render(self->m_user, reinterpret_cast<float*>(stream), length / frameBytes);
    }

    SDL_AudioDeviceID m_device = 0;
    bool m_started = false;
    int m_channels = 2;
    Render m_render = nullptr;
    void* m_user = nullptr;
};

class SDLAudioCapture : public PlatformAudioCapture {
public:
    ~SDLAudioCapture() override { Close(); }

    bool Open(int32_t frequency, Deliver deliver, void* user, int32_t* obtainedFrequency) override {
        Close();
        if (!StartAudioSubsystem()) return false;
        m_started = true;
        m_deliver = deliver;
        m_user = user;
        SDL_AudioSpec want{};
        want.freq = frequency;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (m_device == 0) {
            dbg_csol->Output("Error: SDL_OpenAudioDevice (capture) failed: %s\n", SDL_GetError());
            Close();
            return false;
        }
        if (obtainedFrequency != nullptr) *obtainedFrequency = have.freq;
        return true;
    }

    bool Start() override {
        if (m_device == 0) return false;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    void Stop() override {
        if (m_device != 0) SDL_PauseAudioDevice(m_device, 1);
    }

    void Close() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);
            m_device = 0;
        }
        if (m_started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_started = false;
        }
    }

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SDLAudioCapture*>(user);
        self->m_deliver(self->m_user, reinterpret_cast<const int16_t*>(stream), length / 2);
    }

    SDL_AudioDeviceID m_device = 0;
    bool m_started = false;
    Deliver m_deliver = nullptr;
    void* m_user = nullptr;
};

}  // namespace

PlatformAudioOutput* CreateSDLAudioOutput() {
    return new SDLAudioOutput();
}

PlatformAudioCapture* CreateSDLAudioCapture() {
    return new SDLAudioCapture();
}
