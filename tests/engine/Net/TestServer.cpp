/*
 * Runs a small Python web server as a child process for as long as the object lives. The
 * constructor writes the script into the served folder, starts it with its standard output on a
 * pipe and blocks until it prints its two port numbers. Both sockets are bound by then, so the
 * addresses built from those ports can be used at once. A failed start leaves the ports at zero,
 * which is what running() looks at.
 */
#include "TestServer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace engine::testing {
namespace {

// Port 0 lets the system choose free ports, so test runs can go side by side. The print needs
// flush=True, since output to a pipe is buffered and the constructor would otherwise wait without
// end. /stream bodies end when the connection closes.
constexpr const char* kScript = R"PY(
import http.server, os, ssl, sys, threading, time, urllib.parse

folder, certificate, key = sys.argv[1:4]

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, body, length=True, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if length:
            self.wfile.write(body)
            return
        for at in range(0, len(body), 1024):
            self.wfile.write(body[at:at + 1024])
            self.wfile.flush()

    def redirect(self, location):
        self.reply(302, b"", headers=[("Location", location)])

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        route, arg = parts[0], (parts[1] if len(parts) > 1 else "")
        if route == "text":
            self.reply(200, b"remote\r\nconfig\n")
        elif route == "status":
            self.reply(int(arg), b"status " + arg.encode())
        elif route == "sleep":
            time.sleep(float(arg))
            self.reply(200, b"late")
        elif route == "bytes":
            self.reply(200, b"x" * int(arg))
        elif route == "stream":
            self.reply(200, b"x" * int(arg), length=False)
        elif route == "chain":
            self.redirect("/text" if int(arg) <= 1 else "/chain/%d" % (int(arg) - 1))
        elif route == "loop":
            self.redirect("/loop")
        elif route == "redirect":
            self.redirect(urllib.parse.parse_qs(url.query)["to"][0])
        elif route == "file" and arg == os.path.basename(arg) and os.path.isfile(os.path.join(folder, arg)):
            with open(os.path.join(folder, arg), "rb") as served:
                self.reply(200, served.read())
        else:
            self.reply(404, b"missing")

def server():
    made = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    made.daemon_threads = True
    return made

plain = server()
secure = server()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(certificate, key)
secure.socket = context.wrap_socket(secure.socket, server_side=True)
threading.Thread(target=secure.serve_forever, daemon=True).start()
print(plain.server_address[1], secure.server_address[1], flush=True)
plain.serve_forever()
)PY";

// Stops at the newline, at end of file or on an error, so a child that exits without printing
// gives an empty string.
std::string ReadLine(int fd) {
    std::string line;
    char ch = 0;
    while (read(fd, &ch, 1) == 1 && ch != '\n') line += ch;
    return line;
}

}  // namespace

TestServer::TestServer(const std::string& folder, const std::string& certificate, const std::string& key)
    : folder_(folder) {
    const std::string script = folder + "/server.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python opens it.
    std::ofstream(script) << kScript;
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the pipe must become standard output before its
    // original descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> args = {"python3", script, folder, certificate, key};
    std::vector<char*> argv;
    argv.reserve(args.size());
    // The pointers refer into the strings of args, which must stay unchanged until the spawn. The
    // list has to end with a null pointer.
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end before reading, or a child that died would never show as
    // end of file.
    close(out[1]);
    if (spawned != 0) pid_ = -1;
    std::istringstream ports(pid_ > 0 ? ReadLine(out[0]) : "");
    close(out[0]);
    ports >> httpPort_ >> httpsPort_;
}

TestServer::~TestServer() {
    // Passing -1 to kill would signal every process this user may signal, so a server that never
    // started must return here.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Collects the killed child, which would otherwise remain as a zombie.
    waitpid(pid_, nullptr, 0);
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(httpPort_) + path;
}

std::string TestServer::TlsUrl(const std::string& host, const std::string& path) const {
    return "https://" + host + ":" + std::to_string(httpsPort_) + path;
}

void TestServer::Serve(const std::string& name, const std::string& bytes) const {
    // The file is closed, and so complete, on return; serving a name again replaces its content.
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
}

}  // namespace engine::testing
