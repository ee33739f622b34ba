// The platform's audio output and capture through SDL2: the output asks for 32-bit float stereo
// at 48000 Hz (accepting the device's rate) and runs the mixer in SDL's audio callback; capture
// asks for 16-bit mono at the requested rate, which SDL converts to.
#include "runner/platform/sdl/audio_device.h"

#include <SDL.h>

#include "runner/platform/audio_output.h"
#include "runner/platform/console.h"

namespace {

// An open SDL audio device, output or capture. The audio subsystem is started by each device
// that opens and stopped by each that closes (SDL counts them).
struct SDLDevice {
    SDL_AudioDeviceID id = 0;
    bool started = false;

    // Opens the default device of the kind with the wanted format; on failure it logs the error
    // (`kind` names the device in the message) and stays closed.
    bool Open(bool capture, const SDL_AudioSpec& want, SDL_AudioSpec* have, int allowedChanges,
              const char* kind) {
        Close();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            dbg_csol->Output("Error: SDL audio could not start: %s\n", SDL_GetError());
            return false;
        }
        started = true;
        id = SDL_OpenAudioDevice(nullptr, capture ? 1 : 0, &want, have, allowedChanges);
        if (id == 0) {
            dbg_csol->Output("Error: SDL_OpenAudioDevice%s failed: %s\n", kind, SDL_GetError());
            Close();
            return false;
        }
        return true;
    }

    bool Start() {
        if (id == 0) return false;
        SDL_PauseAudioDevice(id, 0);
        return true;
    }

    void Stop() {
        if (id != 0) SDL_PauseAudioDevice(id, 1);
    }

    void Close() {
        if (id != 0) {
            SDL_CloseAudioDevice(id);
            id = 0;
        }
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            started = false;
        }
    }
};

class SDLAudioOutput : public PlatformAudioOutput {
public:
    ~SDLAudioOutput() override { Close(); }

    bool Open(const PlatformAudioSpec& wanted, Render render, void* user,
              PlatformAudioSpec* obtained) override {
        Close();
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
        if (!m_device.Open(false, want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, "")) return false;
        m_channels = have.channels;
        if (obtained != nullptr) {
            obtained->frequency = have.freq;
            obtained->channels = have.channels;
            obtained->frames = have.samples;
        }
        return true;
    }

    bool Start() override { return m_device.Start(); }
    void Stop() override { m_device.Stop(); }
    void Close() override { m_device.Close(); }

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SDLAudioOutput*>(user);
        int frameBytes = static_cast<int>(sizeof(float)) * (self->m_channels > 0 ? self->m_channels : 1);
        self->m_render(self->m_user, reinterpret_cast<float*>(stream), length / frameBytes);
    }

    SDLDevice m_device;
    int m_channels = 2;
    Render m_render = nullptr;
    void* m_user = nullptr;
};

class SDLAudioCapture : public PlatformAudioCapture {
public:
    ~SDLAudioCapture() override { Close(); }

    bool Open(int32_t frequency, Deliver deliver, void* user, int32_t* obtainedFrequency) override {
        Close();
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
        if (!m_device.Open(true, want, &have, 0, " (capture)")) return false;
        if (obtainedFrequency != nullptr) *obtainedFrequency = have.freq;
        return true;
    }

    bool Start() override { return m_device.Start(); }
    void Stop() override { m_device.Stop(); }
    void Close() override { m_device.Close(); }

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SDLAudioCapture*>(user);
        self->m_deliver(self->m_user, reinterpret_cast<const int16_t*>(stream), length / 2);
    }

    SDLDevice m_device;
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
