// Store behind the plan-limit dialog: one open payload (or none) and its subscribers.

export interface PlanLimitError {
  type?: string;
  key?: string;
  usage?: number;
  limit?: number;
  new?: number;
  [field: string]: unknown;
}

export interface PlanLimitPayload {
  message: string;
  errors: PlanLimitError[];
  code?: string;
  plan?: unknown;
}

type Subscriber = () => void;

let current: PlanLimitPayload | null = null;
const subscribers = new Set<Subscriber>();

function notify(): void {
  for (const subscriber of [...subscribers]) subscriber();
}

/** Closes whatever menu, popover or dialog is open, as an Escape key press would. */
function dismissOpenLayers(): void {
  document.dispatchEvent(
    new KeyboardEvent("keydown", { key: "Escape", code: "Escape", keyCode: 27, bubbles: true, cancelable: true }),
  );
}

export const planLimitDialog = {
  open(payload: PlanLimitPayload): void {
    dismissOpenLayers();
    current = payload;
    notify();
  },
  close(): void {
    current = null;
    notify();
  },
  getSnapshot(): PlanLimitPayload | null {
    return current;
  },
  subscribe(subscriber: Subscriber): () => void {
    subscribers.add(subscriber);
    return () => {
      subscribers.delete(subscriber);
    };
  },
};
