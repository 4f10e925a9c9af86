import { QueryClientProvider } from "@tanstack/react-query";
import { renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { describe, expect, it } from "vitest";
import { scriptApi } from "../core/enterprise/testing";
import { EnterpriseContext } from "../core/enterprise/enterpriseContext";
import { readPlanLimit, usePlanLimit, type PlanDetail } from "./planDetail";
import { ACME, enterpriseValue, newQueryClient } from "./testing";

const detail: PlanDetail = {
  limits: [
    { key: "task_assignees", limit: 3, usage: 2 },
    { key: "members", limit: null, usage: 7 },
    { key: "environments", limit: -1 },
    { key: "forms", limit: 0, usage: 0 },
  ],
};

describe("readPlanLimit", () => {
  it.each([
    ["task_assignees", { limit: 3, usage: 2 }],
    ["members", { limit: null, usage: 7 }],
    ["environments", { limit: null, usage: 0 }],
    ["forms", { limit: 0, usage: 0 }],
    ["webhooks", { limit: null, usage: 0 }],
  ])("reads %s", (key, expected) => {
    expect(readPlanLimit(detail, key)).toEqual(expected);
  });

  it("reads nothing from a detail without limits", () => {
    expect(readPlanLimit({}, "members")).toEqual({ limit: null, usage: 0 });
    expect(readPlanLimit(undefined, "members")).toEqual({ limit: null, usage: 0 });
  });
});

describe("usePlanLimit", () => {
  function renderLimit(key: string, enterprise = enterpriseValue(ACME)) {
    const queryClient = newQueryClient();
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>
        <EnterpriseContext.Provider value={enterprise}>{children}</EnterpriseContext.Provider>
      </QueryClientProvider>
    );
    return renderHook(() => usePlanLimit(key), { wrapper });
  }

  it("answers the limit of the current plan and whether an amount exceeds it", async () => {
    const calls = scriptApi({ "GET /stripe/plan-details": () => HttpResponse.json({ data: detail }) });
    const { result } = renderLimit("task_assignees");

    await waitFor(() => expect(result.current.limit).toBe(3));
    expect(result.current).toMatchObject({ usage: 2, isLoading: false });
    expect([3, 4].map(result.current.wouldExceed)).toEqual([false, true]);
    expect(calls.map(({ method, path }) => `${method} ${path}`)).toEqual(["GET /stripe/plan-details"]);
  });

  it("never refuses an amount while the resource has no limit", async () => {
    scriptApi({ "GET /stripe/plan-details": () => HttpResponse.json({ data: detail }) });
    const { result } = renderLimit("members");
    await waitFor(() => expect(result.current.isLoading).toBe(false));
    expect(result.current.wouldExceed(1000)).toBe(false);
  });

  it("asks nothing without a current enterprise", async () => {
    const calls = scriptApi({});
    const { result } = renderLimit("task_assignees", enterpriseValue(null));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(result.current).toMatchObject({ limit: null, usage: 0 });
    expect(calls).toEqual([]);
  });
});
