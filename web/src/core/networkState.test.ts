import { HttpResponse, http } from "msw";
import { afterEach, describe, expect, it, vi } from "vitest";
import { server } from "../test/server";
import { apiClient } from "./http/clients";
import { isNetworkOnline, onServiceReachChange, reportNetworkFailure, reportServiceAnswer, serviceAnswered } from "./networkState";
import { settings } from "./settings";

const browser = (online: boolean) => vi.spyOn(navigator, "onLine", "get").mockReturnValue(online);

afterEach(() => vi.restoreAllMocks());

describe("network state", () => {
  it.each([
    ["the browser online, nothing asked yet", true, [], true],
    ["the browser offline, nothing asked yet", false, [], false],
    ["the browser offline while the service answers", false, [reportServiceAnswer], true],
    ["the browser offline, an answer and then a failure", false, [reportServiceAnswer, reportNetworkFailure], false],
    ["the browser online after a failure", true, [reportServiceAnswer, reportNetworkFailure], true],
  ])("%s", (_case, online, events, expected) => {
    browser(online);
    events.forEach((event) => event());
    expect(isNetworkOnline()).toBe(expected);
  });

  it("forgets the answers when the browser goes from online to offline", () => {
    const flag = browser(true);
    expect(isNetworkOnline()).toBe(true);
    reportServiceAnswer();
    flag.mockReturnValue(false);
    expect(isNetworkOnline()).toBe(false);
    reportServiceAnswer();
    expect(isNetworkOnline()).toBe(true);
  });

  it("tells its listeners of changes only", () => {
    const heard = vi.fn();
    const stop = onServiceReachChange(heard);
    reportServiceAnswer();
    reportServiceAnswer();
    reportNetworkFailure();
    reportNetworkFailure();
    stop();
    reportServiceAnswer();
    expect(heard).toHaveBeenCalledTimes(2);
  });
});

describe("the HTTP client's reports", () => {
  const route = `${settings.api_base_url}/probe`;
  const answer = (reply: () => Response) => server.use(http.get(route, reply));
  const probe = () => apiClient.get("/probe").then(() => "answered", () => "failed");

  it.each([
    ["an answer", () => HttpResponse.json({}), true],
    ["a refusal", () => HttpResponse.json({}, { status: 500 }), true],
    ["a network failure", () => HttpResponse.error(), false],
  ])("counts %s", async (_case, reply, reached) => {
    reportServiceAnswer();
    if (reached) reportNetworkFailure();
    answer(reply);
    await probe();
    expect(serviceAnswered()).toBe(reached);
  });

  it("takes a cancelled request for neither", async () => {
    answer(() => HttpResponse.error());
    reportServiceAnswer();
    const controller = new AbortController();
    controller.abort();
    await apiClient.get("/probe", { signal: controller.signal }).catch(() => undefined);
    expect(serviceAnswered()).toBe(true);
  });
});
