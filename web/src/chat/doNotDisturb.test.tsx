import { act, renderHook, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import type { ReactNode } from "react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ANA, scriptApi, signIn, type ApiCall } from "../core/enterprise/testing";
import { testTranslations } from "../kit/testing/renderKit";
import { effectiveDoNotDisturb } from "../core/presence/doNotDisturbOverride";
import { AuthProvider, useAuth } from "../core/session/AuthProvider";
import { toast } from "../kit/toast";
import { useDoNotDisturbControl } from "./doNotDisturb";
import { ACME, ChatHarness, newQueryClient } from "./testing";

type Answer = (call: ApiCall) => Response | Promise<Response>;

const WORKING_HOURS = { enabled: true, start: "09:00", end: "18:00", days: [1, 2, 3, 4, 5], timezone: "UTC" };

function Frame({ children }: { children: ReactNode }) {
  return (
    <I18nextProvider i18n={testTranslations()}>
      <AuthProvider>
        <ChatHarness queryClient={newQueryClient()} enterprise={ACME}>
          {children}
        </ChatHarness>
      </AuthProvider>
    </I18nextProvider>
  );
}

/** The control once the session's start-up refresh has landed (it would overwrite the user). */
async function renderControl(dndAnswer: Answer, schedule: unknown = { enabled: false }) {
  const calls = scriptApi({
    "GET /auth/me": () => HttpResponse.json({ ...ANA, name: "Ana Souza", dnd: false, presence: { status: "online", dnd: false } }),
    "GET /user-preferences": () => HttpResponse.json({ data: { notifications: { dnd: schedule } } }),
    "POST /presence/dnd": dndAnswer,
  });
  const { result } = renderHook(() => ({ control: useDoNotDisturbControl(), user: useAuth().user }), { wrapper: Frame });
  const posts = () => calls.filter((call) => call.path === "/presence/dnd").map((call) => call.body);
  await waitFor(() => expect(result.current.user?.name).toBe("Ana Souza"));
  return { result, posts };
}

beforeEach(() => signIn());

afterEach(() => vi.useRealTimers());

describe("the do-not-disturb control", () => {
  it("switches at once, holds the new value and confirms", async () => {
    const success = vi.spyOn(toast, "success");
    const { result, posts } = await renderControl(() => HttpResponse.json({}));
    await act(() => result.current.control.toggle(true));
    expect(result.current.user?.dnd).toBe(true);
    expect(result.current.control.effectiveDnd).toBe(true);
    expect(posts()).toEqual([{ dnd: true }]);
    expect(success).toHaveBeenCalledWith("Não Perturbe ativado");
    expect(effectiveDoNotDisturb(false)).toBe(true);
  });

  it("puts the old value back and holds it when the server refuses", async () => {
    const error = vi.spyOn(toast, "error");
    const { result } = await renderControl(() => HttpResponse.json({}, { status: 500 }));
    await act(() => result.current.control.toggle(true));
    expect(result.current.user?.dnd).toBe(false);
    expect(error).toHaveBeenCalledWith("Erro ao atualizar status");
    expect(effectiveDoNotDisturb(true)).toBe(false);
  });

  it("ignores a switch while one is on its way", async () => {
    let answer: (response: Response) => void = () => undefined;
    const { result, posts } = await renderControl(() => new Promise<Response>((resolve) => (answer = resolve)));
    let first: Promise<void> = Promise.resolve();
    act(() => {
      first = result.current.control.toggle(true);
    });
    await act(() => result.current.control.toggle(false));
    await waitFor(() => expect(posts()).toEqual([{ dnd: true }]));
    answer(HttpResponse.json({}));
    await act(() => first);
    expect(result.current.user?.dnd).toBe(true);
  });

  it("counts the schedule that covers now as do-not-disturb", async () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2024-05-06T09:00:00Z"));
    const { result } = await renderControl(() => HttpResponse.json({}), WORKING_HOURS);
    await waitFor(() => expect(result.current.control.isScheduledActive).toBe(true));
    expect(result.current.control.effectiveDnd).toBe(true);
    expect(result.current.user?.dnd).toBe(false);
  });
});
