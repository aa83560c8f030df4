#!/usr/bin/env python3
"""Load on a running data server: requests per second and worst latency with and without
keep-alive, optionally while slow clients trickle one byte every two seconds.

  bench/server_load.py http://127.0.0.1:PORT [--path P] [--connections N] [--seconds S] [--slow K]
"""
import argparse, http.client, socket, threading, time, urllib.parse


def slow_client(host, port, stop):
    try:
        s = socket.create_connection((host, port))
        request = b"GET /Brimvale/data/data.json HTTP/1.1\r\nHost: x\r\n"
        for b in request * 1000:
            if stop.is_set():
                break
            s.send(bytes([b]))
            stop.wait(2.0)
        s.close()
    except OSError:
        pass


def load(host, port, path, connections, seconds, keep_alive):
    latencies, failures, lock = [], [0], threading.Lock()
    end = time.monotonic() + seconds

    def worker():
        conn = None
        mine, bad = [], 0
        while time.monotonic() < end:
            start = time.monotonic()
            try:
                if conn is None:
                    conn = http.client.HTTPConnection(host, port, timeout=10)
                conn.request("GET", path, headers={} if keep_alive else {"Connection": "close"})
                r = conn.getresponse()
                r.read()
                if r.status != 200:
                    bad += 1
                if not keep_alive or r.getheader("Connection", "").lower() == "close":
                    conn.close()
                    conn = None
                mine.append(time.monotonic() - start)
            except (OSError, http.client.HTTPException):
                bad += 1
                mine.append(time.monotonic() - start)
                if conn:
                    conn.close()
                conn = None
        with lock:
            latencies.extend(mine)
            failures[0] += bad

    threads = [threading.Thread(target=worker) for _ in range(connections)]
    t0 = time.monotonic()
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - t0
    ok = len(latencies) - failures[0]
    return ok / elapsed, max(latencies) if latencies else 0.0, failures[0]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("base")
    p.add_argument("--path", default="/Brimvale/data/data.json")
    p.add_argument("--connections", type=int, default=16)
    p.add_argument("--seconds", type=float, default=10)
    p.add_argument("--slow", type=int, default=0)
    a = p.parse_args()
    u = urllib.parse.urlparse(a.base)
    stop = threading.Event()
    slow = [threading.Thread(target=slow_client, args=(u.hostname, u.port, stop), daemon=True) for _ in range(a.slow)]
    for t in slow:
        t.start()
    time.sleep(0.5 if a.slow else 0)
    for keep in (True, False):
        rate, worst, failed = load(u.hostname, u.port, a.path, a.connections, a.seconds, keep)
        print(f"{'keep-alive' if keep else 'close     '}: {rate:8.0f} req/s, worst {worst * 1000:7.0f} ms, "
              f"{failed} failed ({a.connections} clients, {a.slow} slow)")
    stop.set()


if __name__ == "__main__":
    main()
