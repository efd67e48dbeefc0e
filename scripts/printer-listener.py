#!/usr/bin/env python3
"""Stands in for the printer: accepts one connection on a loopback port and writes what it
receives to a file.

    printer-listener.py <output file> <port file>

Listens on 127.0.0.1 on a free port, writes that port number to <port file> once it listens,
and exits after the sender has closed the connection (or after two minutes without one)."""
import socket
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    output, port_file = sys.argv[1], sys.argv[2]
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as server:
        server.bind(("127.0.0.1", 0))
        server.listen(1)
        server.settimeout(120)
        with open(port_file, "w") as port:
            port.write(f"{server.getsockname()[1]}\n")
        connection, _ = server.accept()
        with connection, open(output, "wb") as received:
            connection.settimeout(60)
            while chunk := connection.recv(65536):
                received.write(chunk)
    return 0


if __name__ == "__main__":
    sys.exit(main())
