// Test support: Python servers on 127.0.0.1 for the HTTP tests. A server script is written to a
// folder and started with its arguments; it prints its port first, and ends with the object (or at
// once by Kill). The file server serves a folder (GET of files, slowly and with a length for
// /slow; POST echoes the content type and body), over HTTPS when a certificate and key are given.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/file_areas.h"

// A small server: GET of files (slowly, with a length, for /slow), POST echoing the body.
inline constexpr const char kFileServerScript[] = R"PY(
import http.server, ssl, sys, time, os
class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *a): pass
    def do_GET(self):
        if self.path.startswith('/slow'):
            body = b'x' * 300000
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.send_header('X-Test', 'a: b')
            self.end_headers()
            for i in range(0, len(body), 50000):
                self.wfile.write(body[i:i+50000]); self.wfile.flush(); time.sleep(0.08)
            return
        return super().do_GET()
    def do_POST(self):
        n = int(self.headers.get('Content-Length', 0))
        data = self.rfile.read(n)
        body = self.headers.get('Content-Type', '').encode() + b'|' + data
        self.send_response(201)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
os.chdir(sys.argv[1])
server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
if len(sys.argv) > 2:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[2], sys.argv[3])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// A Python server of the tests, written to the folder and started with the arguments; it prints
// its port first. Killed at once by Kill, or at the end.
class PythonServer {
public:
    PythonServer(const std::string& folder, const char* script, std::vector<std::string> arguments) {
        std::string path = folder + "/" + std::to_string(++s_made) + "_server.py";
        FileAreas::Write(path, script);
        arguments.insert(arguments.begin(), {"python3", path});
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execvp("python3", argv.data());
            _exit(127);
        }
        close(out[1]);
        char line[32] = {};
        FILE* reader = fdopen(out[0], "r");
        if (fgets(line, sizeof(line), reader) != nullptr) port = atoi(line);
        fclose(reader);
    }
    ~PythonServer() { Kill(); }
    PythonServer(const PythonServer&) = delete;
    PythonServer& operator=(const PythonServer&) = delete;
    // Ends the server at once, in the middle of whatever it sends.
    void Kill() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    int port = 0;

private:
    static inline int s_made = 0;
    pid_t m_pid = -1;
};

// The file server over a folder, with HTTPS when a certificate and key are given.
class FileServer : public PythonServer {
public:
    FileServer(const std::string& folder, const std::string& cert = "", const std::string& key = "")
        : PythonServer(folder, kFileServerScript,
                       cert.empty() ? std::vector<std::string>{folder}
                                    : std::vector<std::string>{folder, cert, key}) {}
};
