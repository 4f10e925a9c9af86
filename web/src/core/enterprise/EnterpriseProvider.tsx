// The application-wide store that older screens share: environment lists, pipelines,
// counters and a few texts, changed by plain actions that each set one field.

import { createContext, useContext, useReducer, type Dispatch, type ReactNode } from "react";

export interface EnterpriseStoreState {
  refresh: boolean;
  loading: boolean;
  confirmDelete: boolean;
  listEnvironments: unknown[];
  listPipelines: unknown[];
  loadingButton: boolean;
  listResponsableForm: unknown[];
  defaultEnvironment: number;
  inputsEmpty: boolean;
  inputEmptyId: number;
  amountCheckList: number;
  amountComments: number;
  amountSubtasks: number;
  listUsersEnvironments: unknown[];
  environmentPrivacy: string;
  messageLogout: string;
  nameFolder: string;
  selectedEmoji: string;
  nameEnvironment: string;
}

export const initialEnterpriseStore: EnterpriseStoreState = {
  refresh: false,
  loading: false,
  confirmDelete: false,
  listEnvironments: [],
  listPipelines: [],
  loadingButton: false,
  listResponsableForm: [],
  defaultEnvironment: 0,
  inputsEmpty: false,
  inputEmptyId: 0,
  amountCheckList: 0,
  amountComments: 0,
  amountSubtasks: 0,
  listUsersEnvironments: [],
  environmentPrivacy: "",
  messageLogout: "",
  nameFolder: "",
  selectedEmoji: "",
  nameEnvironment: "",
};

const FIELD_OF_ACTION = {
  SET_REFRESH: "refresh",
  SET_LOADING: "loading",
  SET_CONFIRM_DELETE: "confirmDelete",
  SET_LIST_PIPELINES: "listPipelines",
  SET_LOADING_BUTTON: "loadingButton",
  SET_LIST_RESPONSABLE_FORM: "listResponsableForm",
  SET_DEFAULT_ENVIRONMENT: "defaultEnvironment",
  SET_LIST_ENVIRONMENT: "listEnvironments",
  SET_INPUT_EMPTY: "inputsEmpty",
  SET_INPUT_EMPTY_ID: "inputEmptyId",
  SET_AMOUNT_CHECKLIST: "amountCheckList",
  SET_AMOUNT_COMMENTS: "amountComments",
  SET_AMOUNT_SUBTAKS: "amountSubtasks",
  SET_LIST_USERS_ENVIRONMENTS: "listUsersEnvironments",
  SET_ENVIRONMENT_PRIVACY: "environmentPrivacy",
  SET_MESSAGE_LOGOUT: "messageLogout",
  SET_NAME_FOLDER: "nameFolder",
  SET_SELECTED_EMOJI: "selectedEmoji",
  SET_NAME_ENVIRONMENT: "nameEnvironment",
} as const satisfies Record<string, keyof EnterpriseStoreState>;

export type EnterpriseStoreAction = { type: string; payload?: unknown };

export function enterpriseStoreReducer(state: EnterpriseStoreState, action: EnterpriseStoreAction): EnterpriseStoreState {
  const field = Object.hasOwn(FIELD_OF_ACTION, action.type) ? FIELD_OF_ACTION[action.type as keyof typeof FIELD_OF_ACTION] : null;
  return field ? { ...state, [field]: action.payload } : state;
}

interface EnterpriseStore {
  state: EnterpriseStoreState;
  dispatch: Dispatch<EnterpriseStoreAction>;
}

const EnterpriseStoreContext = createContext<EnterpriseStore | null>(null);

export function EnterpriseProvider({ children }: { children: ReactNode }) {
  const [state, dispatch] = useReducer(enterpriseStoreReducer, initialEnterpriseStore);
  return <EnterpriseStoreContext.Provider value={{ state, dispatch }}>{children}</EnterpriseStoreContext.Provider>;
}

export function useEnterprise(): EnterpriseStore {
  const store = useContext(EnterpriseStoreContext);
  if (!store) throw new Error("useEnterprise must be used within an EnterpriseProvider");
  return store;
}
