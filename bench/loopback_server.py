#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 for the serving benchmark, keep-alive, one
thread per connection. Prints its port, then stops by itself after a while."""
import functools
import http.server
import sys
import threading


class KeepAliveHandler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body go out in separate writes; without this, Nagle and the
    # peer's delayed acknowledgement add 40 ms to every response.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass


def main():
    folder, lifetime_seconds = sys.argv[1], float(sys.argv[2])
    handler = functools.partial(KeepAliveHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    threading.Timer(lifetime_seconds, server.shutdown).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
