// Test support for the image writers: where a written file goes (kept in ZV_TEST_OUTPUT_DIR when
// that is set, so the files can be looked at; else in a temporary folder removed afterwards), and
// the text a reader tool (gifsicle, ImageMagick's identify) prints about it.
#pragma once

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class WrittenImages {
public:
    WrittenImages() {
        const char* kept = getenv("ZV_TEST_OUTPUT_DIR");
        if (kept != nullptr && kept[0] != '\0') {
            m_folder = kept;
            std::filesystem::create_directories(m_folder);
        } else {
            char pattern[] = "/tmp/zv_images_XXXXXX";
            m_folder = mkdtemp(pattern);
            m_temporary = true;
        }
    }
    ~WrittenImages() {
        std::error_code ignored;
        if (m_temporary) std::filesystem::remove_all(m_folder, ignored);
    }
    WrittenImages(const WrittenImages&) = delete;
    WrittenImages& operator=(const WrittenImages&) = delete;

    std::string Path(const std::string& name) const { return m_folder + "/" + name; }
    // Writes the bytes as the named file; its path.
    std::string Keep(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::string path = Path(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // What the command prints on standard output (standard error joins it), with the path put in
    // single quotes after it.
    static std::string Tool(const std::string& command, const std::string& path) {
        std::string line = command + " '" + path + "' 2>&1";
        std::string text;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            std::array<char, 512> chunk;
            size_t n;
            while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) text.append(chunk.data(), n);
            pclose(pipe);
        }
        return text;
    }

private:
    std::string m_folder;
    bool m_temporary = false;
};
