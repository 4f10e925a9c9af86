import { render, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { KitFrame } from "../../kit/testing/renderKit";
import { EmbeddedCheckoutForm } from "./EmbeddedCheckoutForm";
import { paymentClient } from "./paymentClient";

const LOOPBACK = "http://127.0.0.1:4999/billing/api/embedded-checkout/script.js";
type ProviderWindow = Window & { Stripe?: unknown };

const scripts = () => [...document.querySelectorAll("script")].map((script) => script.src);

/** Answers the script's load as the provider's script does: its factory, then the load event. */
function finishLoading(factory: unknown, event: "load" | "error" = "load") {
  (window as ProviderWindow).Stripe = factory;
  document.querySelector("script")?.dispatchEvent(new Event(event));
}

afterEach(() => {
  document.querySelectorAll("script").forEach((script) => script.remove());
  delete (window as ProviderWindow).Stripe;
});

describe("the payment client", () => {
  it.each([
    ["no address", ""],
    ["a plain http address", "http://pay.example/v3.js"],
    ["an address with a query", "https://pay.example/v3.js?x=1"],
  ])("loads no script with %s", async (_case, address) => {
    await expect(paymentClient("pk_1", address)).rejects.toThrow();
    expect(scripts()).toEqual([]);
  });

  it("loads the script once and keeps one client per publishable key", async () => {
    const created: string[] = [];
    const checkout = { mount: vi.fn(), destroy: vi.fn() };
    const initEmbeddedCheckout = vi.fn(() => Promise.resolve(checkout));
    const factory = vi.fn((key: string) => {
      created.push(key);
      return { initEmbeddedCheckout };
    });
    const first = paymentClient("pk_a", LOOPBACK);
    expect(paymentClient("pk_a", LOOPBACK)).toBe(first);
    const other = paymentClient("pk_b", LOOPBACK);
    expect(scripts()).toEqual([LOOPBACK]);
    finishLoading(factory);

    const onComplete = vi.fn();
    await expect((await first).createEmbeddedCheckout("cs_1", onComplete)).resolves.toBe(checkout);
    await other;
    expect(created).toEqual(["pk_a", "pk_b"]);
    expect(initEmbeddedCheckout).toHaveBeenCalledWith({ clientSecret: "cs_1", onComplete });
  });

  it("tries again after a script that did not load or defined no client", async () => {
    const address = "http://localhost:4999/retried.js";
    const failed = paymentClient("pk_c", address);
    finishLoading(undefined, "error");
    await expect(failed).rejects.toThrow("did not load");
    expect(scripts()).toEqual([]);

    const empty = paymentClient("pk_c", address);
    finishLoading(undefined);
    await expect(empty).rejects.toThrow("no client");
    expect(scripts()).toEqual([]);

    const again = paymentClient("pk_c", address);
    finishLoading(() => ({ initEmbeddedCheckout: vi.fn() }));
    await expect(again).resolves.toHaveProperty("createEmbeddedCheckout");
  });
});

describe("the embedded checkout form", () => {
  it("reports a failure, not a lasting load, when no script is configured", async () => {
    const onFailure = vi.fn();
    const onComplete = vi.fn();
    render(
      <KitFrame>
        <EmbeddedCheckoutForm client={paymentClient("pk_1")} clientSecret="cs_1" onComplete={onComplete} onFailure={onFailure} />
      </KitFrame>,
    );
    await waitFor(() => expect(onFailure).toHaveBeenCalledTimes(1));
    expect(scripts()).toEqual([]);
    expect(onComplete).not.toHaveBeenCalled();
  });

  it("mounts the checkout, reports its completion once and destroys it when it goes", async () => {
    let complete: () => void = () => undefined;
    const checkout = { mount: vi.fn((element: HTMLElement) => (element.textContent = "form")), destroy: vi.fn() };
    const client = Promise.resolve({
      createEmbeddedCheckout: (_secret: string, onComplete: () => void) => {
        complete = onComplete;
        return Promise.resolve(checkout);
      },
    });
    const onComplete = vi.fn();
    const view = render(
      <KitFrame>
        <EmbeddedCheckoutForm client={client} clientSecret="cs_1" onComplete={onComplete} onFailure={vi.fn()} />
      </KitFrame>,
    );
    await waitFor(() => expect(view.getByTestId("embedded-checkout")).toHaveTextContent("form"));
    expect(view.queryByText("Carregando...")).toBeNull();
    complete();
    complete();
    expect(onComplete).toHaveBeenCalledTimes(1);
    view.unmount();
    expect(checkout.destroy).toHaveBeenCalledTimes(1);
  });
});
