#!/usr/bin/env python3
"""Stands in for a printer's status service: answers HTTP GET requests on a loopback port from
a table of answers, and records every request.

    device-status-server.py <answers file> <port file> <request log> [--silent]
                            [--tls <certificate file> <key file>]

The answers file is JSON, read again for every request so a test may change it between
queries: {"<path and query>": {"status": 200, "body": "<text>", "auth": "<header value>"}, ...}.
A request whose path and query are not in the table gets 404; with "auth", one whose
Authorization header is not exactly that value gets 401. Each request's path and query is
appended to the request log, one per line, before the answer is sent, followed by
" [credentials]" when the request carried an Authorization header (never its value). With --silent the server accepts connections and
reads the requests but never answers (a dead device). Listens on 127.0.0.1 on a free port,
writes the port number to <port file> once it listens, and exits when killed or after ten
minutes. With --tls it speaks HTTPS only, with the given PEM certificate and key; a client that
refuses the certificate never gets as far as a request, so nothing is recorded for it."""
import http.server
import json
import sys
import os
import socketserver
import ssl
import threading


def main() -> int:
    args = sys.argv[1:]
    silent = "--silent" in args
    args = [a for a in args if a != "--silent"]
    context = None
    if "--tls" in args:
        at = args.index("--tls")
        if len(args) < at + 3:
            print(__doc__, file=sys.stderr)
            return 2
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args[at + 1], args[at + 2])
        del args[at:at + 3]
    if len(args) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    answers_file, port_file, request_log = args
    log_lock = threading.Lock()

    def record(target: str) -> None:
        with log_lock, open(request_log, "a", encoding="utf-8") as log:
            log.write(target + "\n")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def setup(self) -> None:
            # The handshake runs in the connection's own thread, so a client that hangs up or
            # refuses the certificate holds up no other connection.
            if context is not None:
                self.request.settimeout(30)
                self.request.do_handshake()
            super().setup()

        def do_GET(self) -> None:  # noqa: N802 (the server's naming)
            credentials = self.headers.get("Authorization")
            record(self.path + (" [credentials]" if credentials is not None else ""))
            if silent:
                # Hold the connection open without a word until the client gives up.
                try:
                    self.connection.settimeout(120)
                    while self.connection.recv(4096):
                        pass
                except OSError:
                    pass
                self.close_connection = True
                return
            try:
                with open(answers_file, encoding="utf-8") as table:
                    answers = json.load(table)
            except (OSError, ValueError):
                answers = {}
            answer = answers.get(self.path)
            status = int(answer.get("status", 200)) if answer else 404
            body = (answer.get("body", "") if answer else "").encode("utf-8")
            if answer and "auth" in answer and credentials != answer["auth"]:
                status, body = 401, b""
            self.send_response(status)
            self.send_header("Content-Type", "application/xml")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *unused) -> None:
            pass

    # A plain threading TCP server: the HTTP server's bind looks up the host's full name,
    # which can stall where no resolver answers.
    class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
        daemon_threads = True
        allow_reuse_address = True

        def get_request(self):
            connection, peer = super().get_request()
            if context is not None:
                connection = context.wrap_socket(
                    connection, server_side=True, do_handshake_on_connect=False)
            return connection, peer

        def handle_error(self, request, client_address) -> None:
            # A refused handshake or a dropped connection is the client's business.
            pass

    server = Server(("127.0.0.1", 0), Handler)
    with open(port_file + ".part", "w") as port:
        port.write(f"{server.server_address[1]}\n")
    os.rename(port_file + ".part", port_file)
    timer = threading.Timer(600, server.shutdown)
    timer.daemon = True
    timer.start()
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
