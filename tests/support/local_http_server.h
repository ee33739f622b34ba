// Test support: Python's http.server on 127.0.0.1 serving a folder (at a free port, read back from
// the child), optionally over HTTPS with a given certificate and key. GET of files (slowly, with a
// length, for /slow); POST echoes the content type and body; the child ends with the object.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/file_areas.h"

// A small server: GET of files (slowly, with a length, for /slow), POST echoing the body.
inline constexpr const char kLocalHttpServerScript[] = R"PY(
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

class LocalHttpServer {
public:
    LocalHttpServer(const std::string& folder, const std::string& cert = "", const std::string& key = "") {
        std::string script = folder + "/server.py";
        FileAreas::Write(script, kLocalHttpServerScript);
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            if (cert.empty()) {
                execlp("python3", "python3", script.c_str(), folder.c_str(), nullptr);
            } else {
                execlp("python3", "python3", script.c_str(), folder.c_str(), cert.c_str(), key.c_str(),
                       nullptr);
            }
            _exit(127);
        }
        close(out[1]);
        char line[32] = {};
        FILE* reader = fdopen(out[0], "r");
        if (fgets(line, sizeof(line), reader) != nullptr) port = atoi(line);
        fclose(reader);
    }
    ~LocalHttpServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int port = 0;

private:
    pid_t m_pid = -1;
};
