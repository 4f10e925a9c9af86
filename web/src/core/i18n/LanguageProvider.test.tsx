import { QueryClientProvider } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import i18next from "i18next";
import { HttpResponse } from "msw";
import { useEffect, type ReactNode } from "react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { answerApi, type ApiAnswer, type ApiCall } from "../../test/apiAnswers";
import { signIn } from "../../test/session";
import { EnterpriseContext, type EnterpriseContextValue } from "../enterprise/enterpriseContext";
import { queryClient } from "../query/queryClient";
import { queryKeys } from "../query/queryKeys";
import { AuthProvider } from "../session/AuthProvider";
import { fetchUserLanguage, readLanguageAnswer } from "./languageQuery";
import { LanguageProvider, useLanguageContext } from "./LanguageProvider";
import { setUserLanguage } from "./userLanguage";

const OPEN_ENTERPRISE = {
  enterprise: { id: 3, uuid: "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01" },
  isEnterpriseLoading: false,
} as EnterpriseContextValue;

/** The API with a signed-in user; the language answer is the test's. */
function serveApi(language: ApiAnswer): ApiCall[] {
  return answerApi({
    "GET /user-language": language,
    "POST /user-language": language,
    "GET /auth/me": () => HttpResponse.json({ id: 1, name: "Ana" }),
    "GET /user-theme": () => HttpResponse.json({ desktop_theme: "light" }),
  });
}

function Language() {
  return <p>language: {useLanguageContext().langUser}</p>;
}

function renderProvider(enterprise: EnterpriseContextValue | null = OPEN_ENTERPRISE, children: ReactNode = <Language />) {
  return render(
    <QueryClientProvider client={queryClient}>
      <AuthProvider>
        <EnterpriseContext.Provider value={enterprise}>
          <LanguageProvider>{children}</LanguageProvider>
        </EnterpriseContext.Provider>
      </AuthProvider>
    </QueryClientProvider>,
  );
}

const languageRequests = (seen: ApiCall[]) => seen.filter((r) => r.url.pathname === "/api/user-language");

beforeAll(() =>
  i18next.init({ supportedLngs: ["pt-BR", "en"], fallbackLng: "pt-BR", lng: "pt-BR", resources: {} }),
);

beforeEach(() => i18next.changeLanguage("pt-BR"));

afterEach(() => {
  queryClient.clear();
  vi.useRealTimers();
});

describe("the server's language", () => {
  it.each([
    ["en_US", "en-US"],
    [" PT-br ", "pt-BR"],
    [{ language: "en", message: "pt-BR" }, "en"],
    [{ language: null, message: "en" }, "en"],
    [{ preferences: { language: "pt_BR" } }, "pt-BR"],
    [{ data: "en" }, ""],
    [42, ""],
  ])("reads %j as %j", (answer, tag) => {
    expect(readLanguageAnswer(answer)).toBe(tag);
  });

  it("switches the page to it and stores it with a hyphen", async () => {
    serveApi(() => HttpResponse.json({ language: "en_US" }));
    await expect(fetchUserLanguage(true)).resolves.toBe("en-US");
    expect(i18next.language).toBe("en");
    expect(window.localStorage.getItem("preferredLanguage")).toBe("en-US");
  });

  it.each([
    ["an empty answer", () => HttpResponse.json({ language: "  " })],
    ["a failed request", () => HttpResponse.json({}, { status: 500 })],
  ])("keeps the page's language on %s", async (_case, answer) => {
    await i18next.changeLanguage("en");
    serveApi(answer);
    await expect(fetchUserLanguage(true)).resolves.toBe("en");
    expect(i18next.language).toBe("en");
    expect(window.localStorage.getItem("preferredLanguage")).toBeNull();
  });

  it("draws nothing again when it is the language the page already speaks", async () => {
    const redrawn = vi.fn();
    i18next.on("languageChanged", redrawn);
    serveApi(() => HttpResponse.json({ language: "pt_BR" }));
    await expect(fetchUserLanguage(true)).resolves.toBe("pt-BR");
    i18next.off("languageChanged", redrawn);
    expect(redrawn).not.toHaveBeenCalled();
    expect(window.localStorage.getItem("preferredLanguage")).toBe("pt-BR");
  });

  it("is not asked for without a session", async () => {
    const seen = serveApi(() => HttpResponse.json("en"));
    await expect(fetchUserLanguage(false)).resolves.toBe("pt-BR");
    expect(seen).toEqual([]);
  });
});

describe("LanguageProvider", () => {
  it("covers its children with the splash until the user's language has arrived, keeping them mounted", async () => {
    signIn();
    let release: () => void = () => undefined;
    const held = new Promise<void>((resolve) => (release = resolve));
    serveApi(async () => {
      await held;
      return HttpResponse.json("en");
    });
    const mounts = vi.fn();
    function Counted() {
      useEffect(() => mounts(), []);
      return <Language />;
    }
    renderProvider(OPEN_ENTERPRISE, <Counted />);

    expect(await screen.findByAltText("Oxel logo")).toBeInTheDocument();
    expect(screen.getByText("language: pt-BR")).toBeInTheDocument();
    release();

    expect(await screen.findByText("language: en")).toBeInTheDocument();
    expect(screen.queryByAltText("Oxel logo")).not.toBeInTheDocument();
    expect(mounts).toHaveBeenCalledTimes(1);
    expect(window.localStorage.getItem("preferredLanguage")).toBe("en");
  });

  it.each([
    ["signed out", false, OPEN_ENTERPRISE, false],
    ["no enterprise", true, null, false],
    // The theme needs only the enterprise's id.
    ["an enterprise still loading", true, { ...OPEN_ENTERPRISE, isEnterpriseLoading: true }, true],
  ])("asks no language and shows its children at once when %s", async (_case, signedIn, enterprise, themeAsked) => {
    if (signedIn) signIn();
    const seen = serveApi(() => HttpResponse.json("en"));
    renderProvider(enterprise);

    expect(screen.getByText("language: pt-BR")).toBeInTheDocument();
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    expect(languageRequests(seen)).toEqual([]);
    await waitFor(() => expect(seen.some((r) => r.url.pathname === "/api/user-theme")).toBe(themeAsked));
  });

  it("asks again every four minutes while the page is visible, and not while it is hidden", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    signIn();
    const seen = serveApi(() => HttpResponse.json("pt-BR"));
    renderProvider();
    await screen.findByText("language: pt-BR");
    expect(languageRequests(seen)).toHaveLength(1);

    await act(() => vi.advanceTimersByTimeAsync(240_000));
    await waitFor(() => expect(languageRequests(seen)).toHaveLength(2));

    const visibility = vi.spyOn(document, "visibilityState", "get").mockReturnValue("hidden");
    document.dispatchEvent(new Event("visibilitychange"));
    await act(() => vi.advanceTimersByTimeAsync(720_000));
    expect(languageRequests(seen)).toHaveLength(2);

    visibility.mockReturnValue("visible");
    document.dispatchEvent(new Event("visibilitychange"));
    await act(() => vi.advanceTimersByTimeAsync(240_000));
    await waitFor(() => expect(languageRequests(seen)).toHaveLength(3));
  });

  it("outside its provider the context throws", () => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => render(<Language />)).toThrow("useLanguageContext must be used within an EnterpriseProvider");
  });
});

describe("the user's own choice", () => {
  it("is applied at once, saved, and the cached language refetched after the save settles", async () => {
    const seen = serveApi(() => HttpResponse.json({}, { status: 500 }));
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");

    const saving = setUserLanguage("en");
    expect(i18next.language).toBe("en");
    expect(window.localStorage.getItem("preferredLanguage")).toBe("en");
    expect(queryClient.getQueryData(queryKeys.lang())).toBe("en");
    expect(invalidate).not.toHaveBeenCalled();

    await expect(saving).resolves.toBeUndefined();
    expect(invalidate).toHaveBeenCalledWith({ queryKey: queryKeys.lang() });
    const [request] = seen;
    expect(request?.method).toBe("POST");
    expect(request?.url.pathname).toBe("/api/user-language");
  });
});
