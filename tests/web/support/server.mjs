// The page served as a person would serve it: `python3 -m http.server` on a folder, on the
// loopback address and a port the system picks.
import { spawn } from 'node:child_process';

export function serveFolder(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '-b', '127.0.0.1', '-d', folder],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    const onData = (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) {
        server.stdout.off('data', onData);
        server.stdout.resume();
        server.stderr.resume();
        resolve({
          url: `http://127.0.0.1:${match[1]}/`,
          // Once stopped (a test may stop it early), it stays stopped.
          close: () => new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) {
              done();
              return;
            }
            server.once('exit', done);
            server.kill();
          }),
        });
      }
    };
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', onData);
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`http.server ended (${code}): ${output}`)));
  });
}
