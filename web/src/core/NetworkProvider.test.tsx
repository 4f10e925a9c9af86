import { onlineManager } from "@tanstack/react-query";
import { act, render, renderHook, screen } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { reportNetworkFailure, reportServiceAnswer } from "./networkState";
import { NetworkProvider, useNetwork } from "./NetworkProvider";
import { toast, Toaster } from "../kit/toast";

function OnlineFlag() {
  const { isOnline } = useNetwork();
  return <p>{isOnline ? "online" : "offline"}</p>;
}

afterEach(() => {
  toast.dismiss();
  onlineManager.setOnline(true);
});

describe("NetworkProvider", () => {
  it("follows offline and online events, tells the query cache and greets the return once", async () => {
    render(
      <StrictMode>
        <Toaster />
        <NetworkProvider>
          <OnlineFlag />
        </NetworkProvider>
      </StrictMode>,
    );
    expect(screen.getByText("online")).toBeInTheDocument();

    act(() => void window.dispatchEvent(new Event("offline")));
    expect(screen.getByText("offline")).toBeInTheDocument();
    expect(onlineManager.isOnline()).toBe(false);
    expect(screen.queryByText("Você está online novamente!")).not.toBeInTheDocument();

    act(() => void window.dispatchEvent(new Event("online")));
    expect(screen.getByText("online")).toBeInTheDocument();
    expect(onlineManager.isOnline()).toBe(true);
    expect(await screen.findAllByText("Você está online novamente!")).toHaveLength(1);
    expect(screen.getByText("Sua conexão foi restaurada.")).toBeInTheDocument();
  });

  it("counts a page the service answers online, though the browser says offline, until the next failure", () => {
    render(
      <NetworkProvider>
        <Toaster />
        <OnlineFlag />
      </NetworkProvider>,
    );
    act(() => void window.dispatchEvent(new Event("offline")));
    expect(screen.getByText("offline")).toBeInTheDocument();

    act(() => reportServiceAnswer());
    expect(screen.getByText("online")).toBeInTheDocument();
    expect(onlineManager.isOnline()).toBe(true);
    // react-query's own listener would take the browser's event for the truth
    act(() => void window.dispatchEvent(new Event("offline")));
    act(() => reportServiceAnswer());
    expect(onlineManager.isOnline()).toBe(true);

    act(() => reportNetworkFailure());
    expect(screen.getByText("offline")).toBeInTheDocument();
    expect(onlineManager.isOnline()).toBe(false);
    expect(screen.queryByText("Você está online novamente!")).not.toBeInTheDocument();
  });

  it("refuses to be used outside its provider", () => {
    expect(() => renderHook(() => useNetwork())).toThrow("useNetwork must be used within a NetworkProvider");
  });
});
