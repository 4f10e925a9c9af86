// The answer table of mocked requests: answers keyed "METHOD /path" (the path below the
// server's base path), every request recorded with what it carried.

import { http, HttpResponse } from "msw";
import { settings } from "../core/settings";
import { server } from "./server";

export interface ApiCall {
  method: string;
  /** Below the server's base path, such as "/auth/me". */
  path: string;
  url: URL;
  search: string;
  query: Record<string, string>;
  /** The JSON body, else its text; null without a body. */
  body: unknown;
  headers: Headers;
  credentials: RequestCredentials;
  /** The request itself, its body still unread. */
  request: Request;
}

export type ApiAnswer = (call: ApiCall) => Response | Promise<Response>;

export type AnswerTable = Record<string, ApiAnswer>;

/** An unlisted request gets 418, which the pages treat as a failure. */
export const refuseUnlisted: ApiAnswer = (call) =>
  HttpResponse.json({ message: `unexpected ${call.method} ${call.path}` }, { status: 418 });

export const answerEmpty: ApiAnswer = () => HttpResponse.json({});

export interface AnswerOptions {
  /** The server answered; the API server by default. */
  baseUrl?: string;
  /** The answer to a request the table does not list; `refuseUnlisted` by default. */
  otherwise?: ApiAnswer;
}

function parsed(text: string): unknown {
  if (text === "") return null;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return text;
  }
}

async function callOf(request: Request, basePath: string): Promise<ApiCall> {
  const url = new URL(request.url);
  return {
    method: request.method,
    path: url.pathname.slice(basePath.length),
    url,
    search: url.search,
    query: Object.fromEntries(url.searchParams),
    body: parsed(await request.clone().text()),
    headers: request.headers,
    credentials: request.credentials,
    request,
  };
}

/** Answers the requests under the server from the table; answers every call made, in order. */
export function answerApi(table: AnswerTable, { baseUrl = settings.api_base_url, otherwise = refuseUnlisted }: AnswerOptions = {}): ApiCall[] {
  const calls: ApiCall[] = [];
  const basePath = new URL(baseUrl).pathname;
  server.use(
    http.all(`${baseUrl}/*`, async ({ request }) => {
      const call = await callOf(request, basePath);
      calls.push(call);
      return (table[`${call.method} ${call.path}`] ?? otherwise)(call);
    }),
  );
  return calls;
}
