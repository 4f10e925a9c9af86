// Records the requests that reach a mocked server, with what the browser sent.
import { HttpResponse } from "msw";
import { answerApi, type ApiCall } from "./apiAnswers";

export type SeenRequest = ApiCall;

type Answer = (request: Request) => Response | Promise<Response>;

/** Answers every request under `baseUrl` (by default with an empty JSON object) and records it. */
export function recordRequests(baseUrl: string, answer: Answer = () => HttpResponse.json({})): SeenRequest[] {
  return answerApi({}, { baseUrl, otherwise: (call) => answer(call.request) });
}

/** The one request recorded; fails the test when there were none or several. */
export function onlyRequest(seen: SeenRequest[]): SeenRequest {
  const [request, ...others] = seen;
  if (!request || others.length) throw new Error(`expected one request, saw ${seen.length}`);
  return request;
}
