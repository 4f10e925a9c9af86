import { QueryClient } from "@tanstack/react-query";
import { act, render, screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { useEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { mirrorRows } from "../../offline/mirrorRows";
import { offlineDb } from "../../offline/offlineDb";
import { renderTree, scriptApi, signIn } from "../enterprise/testing";
import { Toaster, toast } from "../../kit/toast";
import { useEnvironmentContext, type EnvironmentContextValue } from "./environmentContext";
import { EnvironmentProvider } from "./EnvironmentProvider";

vi.mock("../realtime/realtimeClient", () => import("../../test/quietRealtime"));

const ENTERPRISE = "4f0c2a8e-1b2d-4c3e-9f4a-5b6c7d8e9f01";
const ENV = { id: 9, uuid: "0d1e2f3a-4b5c-4d6e-8f70-8192a3b4c5d6", name: "Vendas", user_permission: { role_environment: "owner" } };
const ENV_PATH = `GET /environment/${ENV.uuid}/uuid`;
const INVALID = "O link do ambiente é inválido ou não está mais disponível. Você foi redirecionado para a home da empresa.";
const UNKNOWN = "Não foi possível validar o ambiente agora. Você foi redirecionado para a home da empresa.";

let queryClient: QueryClient;
const probe: { context: EnvironmentContextValue | null } = { context: null };

function Probe() {
  const value = useEnvironmentContext();
  useEffect(() => {
    probe.context = value;
  });
  return <p>environment: {value.environment?.name ?? "none"}</p>;
}

function context(): EnvironmentContextValue {
  if (!probe.context) throw new Error("the provider is not mounted");
  return probe.context;
}

function open(address: string) {
  return render(
    renderTree(queryClient, address, "*", <Probe />, (children) => (
      <EnvironmentProvider>
        {children}
        <Toaster />
      </EnvironmentProvider>
    )),
  );
}

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  signIn();
});

afterEach(() => offlineDb.environments.clear());

const location = () => screen.getByTestId("location");

describe("the environment of the address", () => {
  it("is selected from the server's answer", async () => {
    scriptApi({ [ENV_PATH]: () => HttpResponse.json({ environment: { ...ENV, id: "9" }, breadcrumb: [{ id: 1 }] }) });
    open(`/c/${ENTERPRISE}/e/${ENV.uuid}/k`);
    expect(await screen.findByText("environment: Vendas")).toBeInTheDocument();
    expect(JSON.parse(window.sessionStorage.getItem("selectedEnvironment") ?? "null")).toMatchObject({ id: 9, breadcrumb: [{ id: 1 }] });
    // The probe takes the value in an effect, which can run after the text is on screen.
    await waitFor(() => expect(context().isRouteEnvironmentResolving).toBe(false));
  });

  it.each([
    ["missing", () => HttpResponse.json({}, { status: 404 }), INVALID],
    ["forbidden", () => HttpResponse.json({}, { status: 403 }), INVALID],
    ["not an environment", () => HttpResponse.json({ environment: { id: 9, uuid: ENV.uuid } }), INVALID],
    ["unreachable and not stored offline", () => HttpResponse.error(), UNKNOWN],
  ])("sends the user to the enterprise's home when it is %s", async (_case, answer, message) => {
    const error = vi.spyOn(toast, "error");
    const lastAccess = `/c/${ENTERPRISE}/e/${ENV.uuid}/k?x=1`;
    window.localStorage.setItem("oxel:lastPosition:v1", JSON.stringify({ data: { [`lastaccess:${ENTERPRISE}`]: lastAccess } }));
    scriptApi({ [ENV_PATH]: answer });
    open(`/c/${ENTERPRISE}/e/${ENV.uuid}/k`);

    await waitFor(() => expect(location()).toHaveTextContent(new RegExp(`^/c/${ENTERPRISE}$`)));
    expect(error).toHaveBeenCalledExactlyOnceWith(message);
    expect(window.sessionStorage.getItem("selectedEnvironment")).toBeNull();
    expect(JSON.parse(window.localStorage.getItem("oxel:lastPosition:v1") ?? "{}").data).toEqual({});
  });

  it("comes from the offline store when the server cannot be reached", async () => {
    await mirrorRows(offlineDb.environments, [ENV]);
    scriptApi({ [ENV_PATH]: () => HttpResponse.error() });
    open(`/c/${ENTERPRISE}/e/${ENV.uuid}/k`);
    expect(await screen.findByText("environment: Vendas")).toBeInTheDocument();
    expect(location()).toHaveTextContent(`/e/${ENV.uuid}/k`);
  });
});

describe("an environment deleted elsewhere", () => {
  it("is announced once even when the event arrives twice", async () => {
    window.sessionStorage.setItem("selectedEnvironment", JSON.stringify(ENV));
    scriptApi({ [ENV_PATH]: () => HttpResponse.json({ environment: ENV }) });
    open(`/c/${ENTERPRISE}/e/${ENV.uuid}/k`);
    await screen.findByText("environment: Vendas");

    for (let repeat = 0; repeat < 2; repeat += 1) {
      act(() => void window.dispatchEvent(new CustomEvent("oxel:environment-deleted", { detail: { id: 9 } })));
    }
    expect(await screen.findAllByText("Este ambiente foi excluído.")).toHaveLength(1);
    await waitFor(() => expect(location()).toHaveTextContent(new RegExp(`^/c/${ENTERPRISE}$`)));
  });
});

describe("field visibility", () => {
  const WITH_FIELDS = {
    ...ENV,
    fields: { native_fields: [{ key: "priority", label: "Prioridade", view_option: "BOTH" }], custom_fields: [] },
  };
  const option = () => context().environment?.fields?.native_fields?.[0]?.view_option;

  function openWithFields(answer: () => Response) {
    window.sessionStorage.setItem("selectedEnvironment", JSON.stringify(WITH_FIELDS));
    const calls = scriptApi({
      [ENV_PATH]: () => HttpResponse.json({ environment: WITH_FIELDS }),
      [`PUT /environment/${ENV.uuid}/field-visibility`]: answer,
    });
    open(`/c/${ENTERPRISE}/e/${ENV.uuid}/k`);
    return () => calls.filter((call) => call.method === "PUT");
  }

  it("sends one change with the last option for quick changes of one field", async () => {
    const puts = openWithFields(() => HttpResponse.json({}));
    await screen.findByText("environment: Vendas");
    act(() => context().updateFieldVisibility("priority", "CARD"));
    act(() => context().updateFieldVisibility("priority", "NONE"));
    expect(option()).toBe("NONE");

    await waitFor(() => expect(puts()).toHaveLength(1));
    await new Promise((resolve) => setTimeout(resolve, 350));
    expect(puts()).toHaveLength(1);
    expect(puts()[0]?.body).toEqual({ field: "priority", view_option: "NONE" });
  });

  it("puts back the option the user had when the change is refused", async () => {
    const error = vi.spyOn(toast, "error");
    openWithFields(() => HttpResponse.json({ message: "no" }, { status: 403 }));
    await screen.findByText("environment: Vendas");
    act(() => context().updateFieldVisibility("priority", "DETAIL"));
    expect(option()).toBe("DETAIL");

    await waitFor(() => expect(error).toHaveBeenCalledWith("você não tem permissão para alterar a visibilidade do campo"));
    expect(option()).toBe("BOTH");
  });

  it("restores the level's option when a change at a level is refused", async () => {
    openWithFields(() => HttpResponse.json({}, { status: 403 }));
    await screen.findByText("environment: Vendas");
    act(() => context().updateFieldVisibility("priority", "CARD", "2"));
    expect(context().getLevelFieldVisibility("priority", "2")).toBe("CARD");
    await waitFor(() => expect(context().getLevelFieldVisibility("priority", "2")).toBe("BOTH"));
  });
});
