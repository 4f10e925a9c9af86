// Records the requests that reach a mocked server, with what the browser sent.
import { http, HttpResponse } from "msw";
import { server } from "./server";

export interface SeenRequest {
  method: string;
  url: URL;
  headers: Headers;
  credentials: RequestCredentials;
}

type Answer = (request: Request) => Response | Promise<Response>;

/** Answers every request under `baseUrl` (by default with an empty JSON object) and records it. */
export function recordRequests(baseUrl: string, answer: Answer = () => HttpResponse.json({})): SeenRequest[] {
  const seen: SeenRequest[] = [];
  server.use(
    http.all(`${baseUrl}/*`, ({ request }) => {
      seen.push({
        method: request.method,
        url: new URL(request.url),
        headers: request.headers,
        credentials: request.credentials,
      });
      return answer(request);
    }),
  );
  return seen;
}

/** The one request recorded; fails the test when there were none or several. */
export function onlyRequest(seen: SeenRequest[]): SeenRequest {
  const [request, ...others] = seen;
  if (!request || others.length) throw new Error(`expected one request, saw ${seen.length}`);
  return request;
}
